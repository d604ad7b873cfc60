/*
 * Builds the data module from the layout tables: each row becomes a client dataset with its
 * parameters, fields and calculation handler, and the event table is then bound to those datasets.
 * The order of the steps matters, because later ones find by name or through a member what earlier
 * ones created. DataModuleCreate, bound last, declares the templates' script function and clears
 * the lookup flag.
 */
#include "DNmYelvo.h"
#include "DNmYelvoLayout.h"
#include "ModuleMessages.h"
#include "classlib/DataSource.h"
#include "classlib/Field.h"
#include "classlib/HandlerBinding.h"
#include "report/Report.h"
#include "suite/SClientDataSet.h"

#include <utility>

// The constructor leaves this pointer alone, so it stays null until other code assigns it.
TDtmNmYelvo* DtmNmYelvo = nullptr;

namespace {

// The main form supplies the connection; the datasets name it before it exists.
const QString kRemoteServer = QStringLiteral("FrmNmYelvo.DCOMCnction");
// The script function the templates call before each client's block.
const QString kConsultarQuerys = QStringLiteral("function ConsultarQuerys : Boolean;");

}  // namespace

TDtmNmYelvo::TDtmNmYelvo(TComponent* owner) : TDataModule(owner)
{
    SetName(QStringLiteral("DtmNmYelvo"));
    for (const DataSetLayout& l : DataSetLayouts()) {
        auto* ds = new SClientDataSet(this);
        ds->SetName(QString::fromLatin1(l.Name));
        ds->SetProviderName(QString::fromLatin1(l.Provider));
        ds->SetRemoteServerName(kRemoteServer);
        ds->SetSQL(StringList(l.Sql));
        for (const QString& p : l.Params) ds->Params().CreateParam(FieldType::Int16, p);
        ds->SetTag(l.Tag);
        ds->SetSMainTable(QString::fromLatin1(l.MainTable));
        for (std::span<const FieldDef> fields : l.Fields) CreateFields(ds, fields);
        if (l.OnCalcFields) ds->OnCalcFields = HandlerByName<TDataSet*>(this, QString::fromLatin1(l.OnCalcFields));
        // The row itself says which member receives the dataset; QryNmYelvo must be filled here
        // before the data source below takes it.
        this->*l.Member = ds;
    }
    // Datasets are found by the names just set, so the event table may name only datasets of the
    // layout table.
    for (const DataSetEventBinding& e : DataSetEvents())
        Find<TDataSet>(QString::fromLatin1(e.DataSet))->*e.Event =
            HandlerByName<TDataSet*>(this, QString::fromLatin1(e.Handler));
    DtsNmYelvo = new TDataSource(this);
    DtsNmYelvo->SetName(QStringLiteral("DtsNmYelvo"));
    DtsNmYelvo->SetDataSet(QryNmYelvo);
    createReportComponents();

// One identifier gives both the member pointer and the component name, so the two cannot drift
// apart.
#define OV_FIELD_MEMBER(m) {&TDtmNmYelvo::m, #m}
    const std::pair<TField* TDtmNmYelvo::*, const char*> members[] = {
        OV_FIELD_MEMBER(QryNmYelvoCOD_CLIE), OV_FIELD_MEMBER(QryNmYelvoNOM_CLIE),
        OV_FIELD_MEMBER(QryNmYelvoTIP_GFAC), OV_FIELD_MEMBER(QryNmYelvoCOD_GFAC),
        OV_FIELD_MEMBER(QryNmYelvoDtfNmbCOD_GFAC), OV_FIELD_MEMBER(QryNmFadpaCOD_PROT),
        OV_FIELD_MEMBER(QryNmFadpaCOD_CONC), OV_FIELD_MEMBER(QryNmFadpaTIP_VALO),
        OV_FIELD_MEMBER(QryNmFadpaVAL_PARA), OV_FIELD_MEMBER(QryNmFadpaPRC_FINA),
        OV_FIELD_MEMBER(QryNmFadpaCOD_EMPR), OV_FIELD_MEMBER(QryNmFadpaCOD_CLIE),
        OV_FIELD_MEMBER(QryNmFadpaTIP_PARA), OV_FIELD_MEMBER(QryNmFadpaTIP_PROC),
        OV_FIELD_MEMBER(QryNmFadpaREG_ORDE), OV_FIELD_MEMBER(QryNmFadpaACT_USUA),
        OV_FIELD_MEMBER(QryNmFadpaACT_HORA), OV_FIELD_MEMBER(QryNmFadpaACT_ESTA),
        OV_FIELD_MEMBER(QryNmFadpaDtfNomProt), OV_FIELD_MEMBER(QryNmFadpaDtfNomConc),
        OV_FIELD_MEMBER(QryNmConcenom_conc), OV_FIELD_MEMBER(QryNmTprotnom_prot),
        OV_FIELD_MEMBER(QryGnCCostnom_ccos), OV_FIELD_MEMBER(QryGnNivelnom_nive),
    };
#undef OV_FIELD_MEMBER
    // A field's name is its dataset's name plus the column, as QryNmConce and nom_conc give
    // QryNmConcenom_conc. The first one not found ends construction with an exception, rather than
    // leaving a null member for later code.
    for (const auto& [member, name] : members) {
        this->*member = Find<TField>(QString::fromLatin1(name));
        if (!(this->*member)) throw Exception(ModuleMessages::FieldMissing(QString::fromLatin1(name)));
    }

    OnCreate = HandlerByName<TComponent*>(this, QStringLiteral("DataModuleCreate"));
}

void TDtmNmYelvo::DataModuleCreate(TComponent*)
{
    for (TReport* report : {frxRptNmYelvo, frxRptNmYelvo2}) report->AddFunction(kConsultarQuerys, QString(), QString());
    // While this is false, the checks of the line codes run.
    gBoLupa = false;
}
