/*
 * Supplies a working screen and the fixture that drives it. The form's constructor only configures
 * its connection, dataset and row handlers; FormCreate hands the dataset to the inherited controls
 * and lets the base form do the rest. The fixture sets the user first, and a test then calls
 * Create when its own changes to user or company are in place. Global user names and the
 * application's Tag carry the session between fixture, form and row stamps, so they are set before
 * creation and the names are cleared afterwards.
 */
#pragma once
// A small maintenance screen derived from the base form, as a module's main
// form is: its own master dataset on the clients of the demo schema, with the
// defaults and audit stamps a module gives its rows, bound in its FormCreate
// before the base form's creation runs.
#include "SuiteFixture.h"
#include "classlib/Field.h"
#include "suite/ContextValues.h"
#include "suite/FormaMaestro.h"
#include "suite/SClientDataSet.h"
#include "suite/SDCOMConnection.h"

#include <QAction>

// The closing line break is part of the text: the tests expect the company condition straight
// after it, as in kMasterText followed by " WHERE COD_EMPR = 1".
inline const QString kMasterText = QStringLiteral(
    "SELECT COD_EMPR, COD_CLIE, NOM_CLIE, FEC_INIC, ACT_USUA, ACT_HORA, ACT_ESTA, GRA_CONT, AUT_RETE, TIP_ADMI, "
    "DES_PRE2, DES_PRE3, LIB_APOR FROM NM_YELVO\r\n");

class TFrmPrueba : public TfrmFormaMaestro {
    Q_OBJECT
public:
    explicit TFrmPrueba(TComponent* owner) : TfrmFormaMaestro(owner)
    {
        SetName(QStringLiteral("FrmPrueba"));
        DCOMCnction->SetServerGUID(kServerGuid);
        DCOMCnction->SetServerName(kCountingDemoServerName);
        // A derived form names its handlers on the base form's controls.
        for (QObject* o : QList<QObject*>{maestro.spbReporte, maestro.spbPreview, maestro.Imprimir3, maestro.Imprimir1})
            o->setProperty("OnClick", QStringLiteral("BitBtnReporte"));

        QryMaestro = new SClientDataSet(this);
        QryMaestro->SetName(QStringLiteral("QryMaestro"));
        QryMaestro->SetProviderName(QStringLiteral("DtsPNmYelvo"));
        QryMaestro->SetRemoteServer(DCOMCnction);
        QryMaestro->SetCommandText(kMasterText);
        // Reads the Tag when the row is made, not when the form is built, so a row inserted after
        // a change of company gets the new company's code.
        QryMaestro->OnNewRecord = [](TDataSet* ds) {
            stamp(ds, QStringLiteral("A"));
            ds->FieldByName(QStringLiteral("COD_EMPR"))->SetAsInteger(Application->Tag());
            for (const char* flag : {"GRA_CONT", "AUT_RETE", "TIP_ADMI", "DES_PRE2", "DES_PRE3", "LIB_APOR"})
                ds->FieldByName(QString::fromLatin1(flag))->SetAsString(QStringLiteral("N"));
        };
        QryMaestro->AfterEdit = [](TDataSet* ds) { stamp(ds, QStringLiteral("M")); };
        // Counts posts seen by the module's own handler. One insert has to leave it at 1, which
        // shows that the base form's handling of a post neither replaces this handler nor runs it
        // twice.
        QryMaestro->AfterPost = [this](TDataSet*) { ++ownAfterPost; };
    }

    SClientDataSet* QryMaestro;
    int ownAfterPost = 0;
    int reportes = 0;
    int empresas = 0;

    Q_INVOKABLE void FormCreate(TComponent* Sender)
    {
        dtsFrm->SetDataSet(QryMaestro);
        maestro.DBQbe1->SetDataset(QryMaestro);
        TfrmFormaMaestro::FormCreate(Sender);
    }
    Q_INVOKABLE void cmbEmpresaChange(TComponent* Sender)
    {
        // The base handler goes first, so the count and the preview list are updated after the
        // company change has been dealt with. Creation alone brings the count to 1.
        TfrmFormaMaestro::cmbEmpresaChange(Sender);
        ++empresas;
        VtAsignarRptPreview({QryMaestro});
    }
    Q_INVOKABLE void BitBtnReporte(TComponent*) { ++reportes; }

    TField* Field(const char* name) const { return QryMaestro->FieldByName(QString::fromLatin1(name)); }

private:
    // Writes fields, so the dataset must already be in Insert or Edit; both callers run at such a
    // moment.
    static void stamp(TDataSet* ds, const QString& state)
    {
        ds->FieldByName(QStringLiteral("ACT_USUA"))->SetAsString(gStCodiUsua);
        ds->FieldByName(QStringLiteral("ACT_HORA"))->SetAsDateTime(QDateTime::currentDateTime());
        ds->FieldByName(QStringLiteral("ACT_ESTA"))->SetAsString(state);
    }
};

class BaseFormTest : public SuiteTest {
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        gStParUsu = QStringLiteral("admin");
    }
    void TearDown() override
    {
        // These are globals and outlive the test, so a leftover user would leak into the next one.
        gStParUsu.clear();
        gStCodiUsua.clear();
        SuiteTest::TearDown();
    }
    // Kept apart from SetUp so that a test can change the user or the Tag before the form reads
    // them.
    void Create()
    {
        app->CreateForm(form);
        form->CambiarTamano(900, 600);
        form->show();
    }
    void Click(TNavigateBtn button) { form->maestro.ZNvgdrFrm->Button(button)->click(); }
    // The user picks a company in the selector.
    void PickCompany(int index)
    {
        // Qt does not emit activated for an index set by code, so the signal is raised by hand to
        // imitate a user's choice. The index counts from 0: index 1 is company 2.
        form->maestro.cmbEmpresa->setCurrentIndex(index);
        emit form->maestro.cmbEmpresa->activated(index);
    }
    // Reads the database directly, so it shows what was stored and not what the form holds. An
    // empty result means either no such row or a blank name.
    QString StoredName(int company, int client)
    {
        const auto rows = Rows(QStringLiteral("SELECT NOM_CLIE FROM NM_YELVO WHERE COD_EMPR = %1 AND COD_CLIE = %2")
                                   .arg(company)
                                   .arg(client));
        return rows.isEmpty() ? QString() : rows[0][0];
    }
    TDataSetState State() const { return form->QryMaestro->State(); }

    TFrmPrueba* form = nullptr;
};
