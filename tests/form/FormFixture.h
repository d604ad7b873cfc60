#pragma once
// The module's main form as a load creates it, after the general data module
// and the data module, on the demo database of the backend the test runs on,
// in company 1: on SQLite for the demo user "admin", on PostgreSQL for the
// database's own user, who is given the demo user's first company.
#include "suite/SuiteFixture.h"

#include "classlib/Field.h"
#include "data/DNmYelvo.h"
#include "form/UNmYelvo.h"
#include "suite/ContextValues.h"
#include "suite/DtmGnLibre.h"
#include "suite/SClientDataSet.h"
#include "suite/ZNavegador.h"

#include <QTest>

class FormTest : public SuiteTest {
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        if (GetParam() == Backend::SQLite)
            gStParUsu = QStringLiteral("admin");
        else
            Run(QStringLiteral("INSERT INTO GN_UEMPR (COD_USUA, COD_EMPR) VALUES ('%1', 1)").arg(gStParUsu.toUpper()));
        app->CreateForm(DtmGnLibre);
        app->CreateForm(DtmNmYelvo);
        dtm = DtmNmYelvo;
        BeforeCreatingForm();
        app->CreateForm(FrmNmYelvo);
        form = FrmNmYelvo;
        ASSERT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
        ASSERT_TRUE(Master()->Active());
    }
    void TearDown() override
    {
        for (TComponent* root : std::initializer_list<TComponent*>{FrmNmYelvo, DtmNmYelvo, DtmGnLibre}) delete root;
        FrmNmYelvo = nullptr;
        DtmNmYelvo = nullptr;
        DtmGnLibre = nullptr;
        gStParUsu.clear();
        gStCodiUsua.clear();
        SuiteTest::TearDown();
    }

    // The data module exists, the main form not yet.
    virtual void BeforeCreatingForm() {}

    SClientDataSet* Master() const { return dtm->QryNmYelvo; }
    // The form at its own size, shown and active, as a user has it.
    void ShowActive()
    {
        form->show();
        form->CambiarTamano(746, 569);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void Click(TNavigateBtn button) { form->maestro.ZNvgdrFrm->Button(button)->click(); }
    void GoTo(int client) { ASSERT_TRUE(Master()->Locate(QStringLiteral("COD_CLIE"), Variant(client))); }
    // A column of a stored client, read past the application server.
    QString Stored(const char* column, int client)
    {
        const auto rows = Rows(QStringLiteral("SELECT %1 FROM NM_YELVO WHERE COD_EMPR = 1 AND COD_CLIE = %2")
                                   .arg(QString::fromLatin1(column))
                                   .arg(client));
        return rows.isEmpty() ? QStringLiteral("<none>") : rows[0][0];
    }
    TField* Field(const char* name) const { return Master()->FieldByName(QString::fromLatin1(name)); }

    TFrmNmYelvo* form = nullptr;
    TDtmNmYelvo* dtm = nullptr;
};

#define OV_FORM_BACKENDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Bases, Suite, testing::Values(Backend::SQLite, Backend::Postgres), BackendName)
