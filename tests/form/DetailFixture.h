#pragma once
// The main form on the demo database with the lookup dialog created, the
// detail page shown and the lines of one client open as the master's scroll
// opens them. Company 1's client 101 has 14 lines: benefit lines of both
// processes, two administration lines of the normal process and others.
#include "FormFixture.h"

#include "classlib/DBGrid.h"
#include "lookup/DLLUFORM.h"
#include "rtl/Text.h"
#include "suite/ZPField.h"

#include <QTest>

class DetailTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        app->CreateForm(Captura);
        form->resize(746, 569);
        form->show();
        form->MostrarRegistro();
        OpenLines(101);
    }
    void TearDown() override
    {
        delete Captura;
        Captura = nullptr;
        FormTest::TearDown();
    }

    SClientDataSet* Lines() const { return dtm->QryNmFadpa; }
    TField* Line(const char* name) const { return Lines()->FieldByName(QString::fromLatin1(name)); }
    TDBGrid* Grid() const { return form->detalle.DBGridDetalle; }

    // The client's lines read afresh as the master's scroll reads them, and
    // the detail page shown again (the scroll returns to the client's page).
    void OpenLines(int client)
    {
        ASSERT_TRUE(Master()->Locate(QStringLiteral("COD_CLIE"), Variant(client)));
        Lines()->Close();
        Lines()->Open();
        ShowDetailPage();
    }
    // As the user chooses the page, a tab and a process.
    void ShowDetailPage() { form->ui.PageControl2->setCurrentIndex(1); }
    void ChooseTab(int tab) { form->detalle.TabControlDetalle->setCurrentIndex(tab); }
    void ChooseProcess(int item)
    {
        form->detalle.cboTipProc->setCurrentIndex(item);
        emit form->detalle.cboTipProc->activated(item);
    }
    // On the detail page each choice applies the filter.
    void Show(int tab, int process)
    {
        ChooseProcess(process);
        ChooseTab(tab);
    }

    // The orders of the lines shown, in their order.
    QList<int> Shown()
    {
        QList<int> orders;
        for (Lines()->First(); !Lines()->Eof(); Lines()->Next()) orders << Line("REG_ORDE")->AsInteger();
        return orders;
    }

    // Searches `text` incrementally in column `column` as the user types it and
    // accepts the row found; the row's code is what the accept writes.
    static void WhenLookupShowsPick(int column, const QString& text, QString* seen = nullptr)
    {
        WhenNextDialogShows<TCaptura>([column, text, seen](TCaptura& c) {
            c.ui.CmbCampos->SetItemIndex(column);
            QTest::keyClicks(c.ui.edtBusqueda, text);
            if (seen) *seen = Trim(c.CdsTmp->Fields(1)->AsString());
            c.ui.BitBtnAceptar->Click();
        });
    }
};

#define OV_DETAIL_BACKENDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Bases, Suite, testing::Values(Backend::SQLite, Backend::Postgres), BackendName)
