#pragma once
// The billing-parameter data module: every dataset of the module, the rules of
// their fields and the names shown for their codes. Its datasets, fields and
// handler bindings are the tables of DNmYelvoLayout.
#include "classlib/DataModule.h"
#include "rtl/Variant.h"

class SClientDataSet;
class TDataSet;
class TDataSource;
class TField;
class TJpegExport;
class TPdfExport;
class TReport;
class TReportDataSet;

// The parameter type (TIP_PARA) of each tab of the detail page, in tab order.
inline constexpr char kTiposParametro[] = {'P', 'A', 'I', 'G'};

class TDtmNmYelvo : public TDataModule {
    Q_OBJECT
public:
    explicit TDtmNmYelvo(TComponent* owner = nullptr);

    SClientDataSet* QryNmYelvo = nullptr;
    SClientDataSet* QryNmFadpa = nullptr;
    SClientDataSet* QryNmConce = nullptr;
    SClientDataSet* QryNmTprot = nullptr;
    SClientDataSet* QryGnCCost = nullptr;
    SClientDataSet* QryGnNivel = nullptr;
    SClientDataSet* QryNmBepro = nullptr;
    SClientDataSet* QryTemporal = nullptr;
    SClientDataSet* QryNmFadpaP = nullptr;
    SClientDataSet* QryNmFadpaA = nullptr;
    SClientDataSet* QryNmFadpaI = nullptr;
    SClientDataSet* QryNmFadpaG = nullptr;
    SClientDataSet* QryNmFadpaRpt = nullptr;
    TDataSource* DtsNmYelvo = nullptr;

    // The printed output: two templates, the report datasets that feed them
    // and the exports their previews offer (ReportComponents).
    TReport* frxRptNmYelvo = nullptr;
    TReport* frxRptNmYelvo2 = nullptr;
    TReportDataSet* frxDBNmYelvo = nullptr;
    TReportDataSet* frxDBGnEmpre = nullptr;
    TReportDataSet* frxDBNmFadpaP = nullptr;
    TReportDataSet* frxDBNmFadpaA = nullptr;
    TReportDataSet* frxDBNmFadpaI = nullptr;
    TReportDataSet* frxDBNmFadpaG = nullptr;
    TReportDataSet* frxQryNmFadpaRpt = nullptr;
    TPdfExport* frxPDFExport1 = nullptr;
    TJpegExport* frxJPEGExport1 = nullptr;

    // Field members that code uses; every other persistent field is found by
    // its name (dataset name and column) among the module's components.
    TField* QryNmYelvoCOD_CLIE = nullptr;
    TField* QryNmYelvoNOM_CLIE = nullptr;
    TField* QryNmYelvoTIP_GFAC = nullptr;
    TField* QryNmYelvoCOD_GFAC = nullptr;
    TField* QryNmYelvoDtfNmbCOD_GFAC = nullptr;
    TField* QryNmFadpaCOD_PROT = nullptr;
    TField* QryNmFadpaCOD_CONC = nullptr;
    TField* QryNmFadpaTIP_VALO = nullptr;
    TField* QryNmFadpaVAL_PARA = nullptr;
    TField* QryNmFadpaPRC_FINA = nullptr;
    TField* QryNmFadpaCOD_EMPR = nullptr;
    TField* QryNmFadpaCOD_CLIE = nullptr;
    TField* QryNmFadpaTIP_PARA = nullptr;
    TField* QryNmFadpaTIP_PROC = nullptr;
    TField* QryNmFadpaREG_ORDE = nullptr;
    TField* QryNmFadpaACT_USUA = nullptr;
    TField* QryNmFadpaACT_HORA = nullptr;
    TField* QryNmFadpaACT_ESTA = nullptr;
    TField* QryNmFadpaDtfNomProt = nullptr;
    TField* QryNmFadpaDtfNomConc = nullptr;
    TField* QryNmConcenom_conc = nullptr;
    TField* QryNmTprotnom_prot = nullptr;
    TField* QryGnCCostnom_ccos = nullptr;
    TField* QryGnNivelnom_nive = nullptr;

    // True while one of the form's concept, prototype or provision lookups runs.
    bool gBoLupa = false;

    // The name of a code of the current company, asked afresh each time; a
    // Null code gives "" without asking, a code without a row gives "".
    QString NombreConcepto(const Variant& pVaCodigo);
    QString NombrePrototipo(const Variant& pVaCodigo);
    QString NombreCentroCosto(const Variant& pVaCodigo);
    QString NombreNivel(const Variant& pVaCodigo);
    // The name of the COD_PROT of the current line of a dataset of billing
    // lines: a provision on benefit lines of the closing process, otherwise a
    // prototype.
    QString NombrePrototipoOProvision(TDataSet* pQryFadpa);

    // Reopens the five report datasets on the master's current client; the
    // templates call it before each client's block prints.
    bool ConsultarQuerys();

    Q_INVOKABLE void DataModuleCreate(TComponent* Sender);

    // The master row's life cycle (MasterLifeCycle). SetupPantalla brings the
    // main form's pages and invoice section in line with the current row.
    void SetupPantalla();
    Q_INVOKABLE void QryNmYelvoNewRecord(TDataSet* DataSet);
    Q_INVOKABLE void QryNmYelvoAfterEdit(TDataSet* DataSet);
    Q_INVOKABLE void QryNmYelvoBeforePost(TDataSet* DataSet);
    Q_INVOKABLE void QryNmYelvoBeforeScroll(TDataSet* DataSet);
    Q_INVOKABLE void QryNmYelvoAfterScroll(TDataSet* DataSet);
    Q_INVOKABLE void QryNmYelvoAfterPost(TDataSet* DataSet);
    Q_INVOKABLE void QryNmYelvoAfterCancel(TDataSet* DataSet);
    Q_INVOKABLE void QryNmYelvoAfterClose(TDataSet* DataSet);

    // Both reports are served alike: one variable provider and one script
    // function dispatcher are bound to each of them.
    void frxRptNmYelvoGetValue(const QString& VarName, Variant& Value);
    Variant frxRptNmYelvoUserFunction(const QString& MethodName, const QList<Variant>& Params);
    Q_INVOKABLE void QryNmFadpaRptCalcFields(TDataSet* DataSet);

    // The master's 50 names, filled afresh at every calculation of a row.
    Q_INVOKABLE void QryNmYelvoCalcFields(TDataSet* DataSet);
    // Rules of a client's billing-parameter lines (DetailRules): defaults by
    // the detail page's tab and process, order, stamp and value checks on
    // posting, the names beside the codes and the checks of the codes, which
    // the form's lookups skip while gBoLupa is set.
    Q_INVOKABLE void QryNmFadpaNewRecord(TDataSet* DataSet);
    Q_INVOKABLE void QryNmFadpaBeforePost(TDataSet* DataSet);
    Q_INVOKABLE void QryNmFadpaCalcFields(TDataSet* DataSet);
    Q_INVOKABLE void QryNmFadpaCOD_CONCValidate(TField* Sender);
    Q_INVOKABLE void QryNmFadpaCOD_PROTValidate(TField* Sender);
    Q_INVOKABLE void QryNmFadpaTIP_VALOChange(TField* Sender);
    Q_INVOKABLE void QryNmFadpaVAL_PARAChange(TField* Sender);
    Q_INVOKABLE void QryNmFadpaVAL_PARAValidate(TField* Sender);
    Q_INVOKABLE void QryNmFadpaAfterScroll(TDataSet* DataSet);

    Q_INVOKABLE void QryNmYelvoCOD_CLIEValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoLIB_APORValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoTIP_ADMFGetText(TField* Sender, QString& Text, bool DisplayText);
    Q_INVOKABLE void QryNmYelvoTIP_ADMFSetText(TField* Sender, const QString& Text);

    // Concept codes of the master: each checks its value with ValidarConcepto.
    Q_INVOKABLE void QryNmYelvoCOD_PRESValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_CESAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_INTEValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_PRIMValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_VACAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_SENAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_ICBFValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_CAJAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_SALUValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_PENSValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_SECOValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_DOTAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_OTROValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_ADM1Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_ADM2Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_ADPRValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_ADMIValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_IIVAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_TIMBValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_IICAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_RIVAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_RICAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_RETEValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_ADM3Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_ADM4Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_ADM5Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_PRE2Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_PRE3Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_GAFIValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoCOD_REIMValidate(TField* Sender);

    // Prototype codes of the master: each checks its value with ValidarPrototipo.
    Q_INVOKABLE void QryNmYelvoPRO_PRESValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_ADM1Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_ADM2Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_IIVAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_TIMBValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_IICAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_RIVAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_RICAValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_RETEValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_ADM3Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_LIQUValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_ADM4Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_ADM5Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_PRE2Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_PRE3Validate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_GAFIValidate(TField* Sender);
    Q_INVOKABLE void QryNmYelvoPRO_REIMValidate(TField* Sender);

private:
    void createReportComponents();
    TField* master(const char* column) const;
    // Who changed the master row, when, and how ("A" inserted, "M" edited).
    void stamp(const char* state);
    // The value's range limit of the current line's value type.
    void limitarValor();

    // Reopens a lookup dataset on one code of the current company.
    void reconsultar(SClientDataSet* dataSet, const Variant& code);
    QString nombre(SClientDataSet* dataSet, TField* nameField, const Variant& code);

    // The first row's column of a query run on QryTemporal; `missing` is
    // raised when it returns no row.
    QString temporal(const QStringList& lines, const QString& column, const QString& missing);
    void openTemporal(const QStringList& lines);

    // Refuse a value that is not a concept (a prototype) of the current
    // company; a Null value is accepted without asking.
    void ValidarConcepto(TField* field);
    void ValidarPrototipo(TField* field);
    // The description of the administration type a text begins with, or "".
    QString NombreTipoAdmf(const QString& text) const;
};

extern TDtmNmYelvo* DtmNmYelvo;
