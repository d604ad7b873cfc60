/*
 * Runs a maintenance form that shows a master dataset as a grid or as a single record and limits
 * it to one company. The constructor builds the components, then the controls; FormCreate
 * connects, has loadCompanies fill the company box and runs the box's change handler, which leads
 * to switchCompany. codigosEmpresa_ runs parallel to the items of the box, and Application->Tag()
 * holds the current company code. MasterLink reports changes of the master to masterChanged, which
 * refreshes the status. CloseQuery settles an open edit before the form may close.
 */
#include "FormaMaestro.h"
#include "ContextValues.h"
#include "SClientDataSet.h"
#include "SDCOMConnection.h"
#include "SuiteMessages.h"
#include "ZDatasetLog.h"
#include "classlib/Application.h"
#include "classlib/Field.h"
#include "classlib/FieldLayout.h"
#include "classlib/MessageService.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <QMenu>
#include <QPainter>
#include <QStyle>

namespace {

// The company dataset's fields, as the suite's screens read them, each from
// the column of its name; the company code identifies a row.
constexpr FieldDef kCompanyFields[] = {
    {.Name = "COD_EMPR", .Type = FieldType::Int16, .Flags = FieldFlag::Key, .Origin = "COD_EMPR"},
    {.Name = "INI_EMPR", .Type = FieldType::Text, .Size = 10, .Origin = "INI_EMPR"},
    {.Name = "NOM_EMPR", .Type = FieldType::Text, .Size = 100, .Origin = "NOM_EMPR"},
    {.Name = "BMP_REPO", .Type = FieldType::Blob, .Origin = "BMP_REPO"},
    {.Name = "NIT_EMPR", .Type = FieldType::Float, .Origin = "NIT_EMPR"},
    {.Name = "PAI_EMPR", .Type = FieldType::Int16, .Origin = "PAI_EMPR"},
};

// Names the company code in both company queries and in the condition switchCompany puts on the
// master, so a master filtered here needs a column of this name.
const QString kCompanyColumn = QStringLiteral("COD_EMPR");

// Calculating shares the text of a closed dataset, and masterChanged passes Inactive when there is
// no dataset. Without a default case the compiler can warn about a state added later.
QString stateText(TDataSetState state)
{
    switch (state) {
    case TDataSetState::Browse: return QStringLiteral("Consulta");
    case TDataSetState::Edit: return QStringLiteral("Modificando");
    case TDataSetState::Insert: return QStringLiteral("Insertando");
    case TDataSetState::Inactive:
    case TDataSetState::Calculating: break;
    }
    return QStringLiteral("Cerrado");
}

QPixmap logo()
{
    QPixmap pixmap(276, 96);
    pixmap.fill(QColor(0, 0, 128));
    QPainter p(&pixmap);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(44);
    p.setFont(f);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("ZORVAN"));
    return pixmap;
}

}  // namespace

// Follows the master: the status panel, the filter button, and the record
// area as soon as a row is inserted or taken into edit.
class TfrmFormaMaestro::MasterLink : public TDataLink {
public:
    explicit MasterLink(TfrmFormaMaestro& form) : form_(form) {}

protected:
    void ActiveChanged() override { form_.masterChanged(); }
    void DataSetChanged() override { form_.masterChanged(); }
    void DataSetScrolled(int) override { form_.masterChanged(); }
    // Entering edit or insert opens the record area; when editing ends, the view stays as it is
    // and only the status is refreshed.
    void EditingChanged() override
    {
        if (Editing()) form_.MostrarRegistro();
        form_.masterChanged();
    }

private:
    TfrmFormaMaestro& form_;
};

TfrmFormaMaestro::TfrmFormaMaestro(TComponent* owner) : TForm(owner), masterLink_(std::make_unique<MasterLink>(*this))
{
    dtsFrm = new TDataSource(this);
    dtsFrm->SetName(QStringLiteral("dtsFrm"));
    DCOMCnction = new SDCOMConnection(this);
    DCOMCnction->SetName(QStringLiteral("DCOMCnction"));
    createCompanyDataSets();
    ZDtstLgFrm = new TZDatasetLog(this);
    ZDtstLgFrm->SetName(QStringLiteral("ZDtstLgFrm"));
    ApplicationEvents = new TComponent(this);
    ApplicationEvents->SetName(QStringLiteral("ApplicationEvents"));
    // The grid's and the filter's pop-up menus, placed for the screens that use them.
    PpMGrilla = new QMenu(this);
    PpMGrilla->setObjectName(QStringLiteral("PpMGrilla"));
    Exportar = PpMGrilla->addAction(QStringLiteral("Exportar"));
    Exportar->setObjectName(QStringLiteral("Exportar"));
    ColorGrilla = PpMGrilla->addAction(QStringLiteral("Color de la grilla"));
    ColorGrilla->setObjectName(QStringLiteral("ColorGrilla"));
    PpFiltro = new QMenu(this);
    PpFiltro->setObjectName(QStringLiteral("PpFiltro"));

    maestro.setupUi(this);
    // Attached after setupUi, because a notification runs masterChanged, which writes to controls
    // that setupUi creates.
    masterLink_->SetDataSource(dtsFrm);

    maestro.DBGFrm->SetColorFilaA(Qt::white);
    maestro.DBGFrm->SetColorFilaB(palette().color(QPalette::ToolTipBase));
    maestro.DBGFrm->SetColorFoco(palette().color(QPalette::Highlight).lighter(170));
    maestro.ImgZorvan->SetPicture(logo());
    maestro.DBQbe1->SetGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    maestro.spbReporte->SetGlyph(style()->standardIcon(QStyle::SP_DialogSaveButton));
    maestro.spbPreview->SetGlyph(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    MostrarGrilla();
    masterChanged();
}

TfrmFormaMaestro::~TfrmFormaMaestro()
{
    // Nothing may reach a half-destroyed form: the link leaves before the
    // controls it updates.
    masterLink_->SetDataSource(nullptr);
    // Members such as maestro are destroyed after this body but before the base class, so the
    // owned components go now, while those members still exist.
    DestroyComponents();
}

// Opens nothing: the two company datasets wait for loadCompanies, which FormCreate calls once the
// connection is open.
void TfrmFormaMaestro::createCompanyDataSets()
{
    const auto dataSet = [this](const char* name, const char* provider, const QString& sql) {
        auto* ds = new SClientDataSet(this);
        ds->SetName(QString::fromLatin1(name));
        ds->SetProviderName(QString::fromLatin1(provider));
        ds->SetRemoteServer(DCOMCnction);
        if (!sql.isEmpty()) ds->SetCommandText(sql);
        return ds;
    };
    CdsGnEmpre = dataSet("CdsGnEmpre", "DtsPGnEmpre",
                         QStringLiteral("SELECT COD_EMPR, INI_EMPR, NOM_EMPR, BMP_REPO, NIT_EMPR, PAI_EMPR FROM GN_EMPRE"));
    // The SELECT above lists the same columns as kCompanyFields; a column added to one belongs in
    // the other too.
    CreateFields(CdsGnEmpre, kCompanyFields);
    DtsGnEmpre = new TDataSource(this);
    DtsGnEmpre->SetName(QStringLiteral("DtsGnEmpre"));
    DtsGnEmpre->SetDataSet(CdsGnEmpre);
    // The user's code is a parameter: it never becomes query text.
    CdsGnUempr = dataSet("CdsGnUempr", "DtsPGnUempr",
                         QStringLiteral("SELECT COD_EMPR FROM GN_UEMPR WHERE COD_USUA = :COD_USUA ORDER BY COD_EMPR"));
    // The name must match :COD_USUA in the query and the ParamByName call in loadCompanies.
    CdsGnUempr->Params().CreateParam(FieldType::Fixed, QStringLiteral("COD_USUA"));
    CdsTemporal = dataSet("CdsTemporal", "DtsPTemporal", {});
    CdsTmpExpExcel = dataSet("CdsTmpExpExcel", "DtsPTemporal", {});
}

void TfrmFormaMaestro::CambiarTamano(int ancho, int alto) { resize(ancho, alto); }

void TfrmFormaMaestro::CambiarAltura(int alto) { resize(width(), alto); }

// Replaces the previous list. Components are held through ComponentRef, and RptPreview skips a
// reference whose get() is null: of three given, with one now null, two come back.
void TfrmFormaMaestro::VtAsignarRptPreview(const QList<TComponent*>& componentes)
{
    rptPreview_.clear();
    for (TComponent* c : componentes) {
        auto ref = std::make_unique<ComponentRef<TComponent>>();
        *ref = c;
        rptPreview_.push_back(std::move(ref));
    }
}

QList<TComponent*> TfrmFormaMaestro::RptPreview() const
{
    QList<TComponent*> live;
    for (const auto& ref : rptPreview_)
        if (TComponent* c = ref->get()) live.append(c);
    return live;
}

// ---- layout ---------------------------------------------------------------

// The tool bar GridPanel1 stands over the top of the main area, which leaves
// its height free: the grid area is the main area's height less the tool bar
// and the audit and status panels.
void TfrmFormaMaestro::arrange()
{
    maestro.PnlFrmPrncpal->setGeometry(0, 0, width(), height());
    QMargins margins = maestro.PnlFrmPrncpal->layout()->contentsMargins();
    // The top margin equals the bar's height, so with a bar 40 high the layout's content starts
    // below 40 and is not covered.
    margins.setTop(maestro.GridPanel1->height());
    maestro.PnlFrmPrncpal->layout()->setContentsMargins(margins);
    maestro.GridPanel1->setGeometry(0, 0, width(), maestro.GridPanel1->height());
    maestro.GridPanel1->raise();
}

void TfrmFormaMaestro::resizeEvent(QResizeEvent* event)
{
    arrange();
    // Applies the new margin and size at once instead of waiting for a later layout event.
    maestro.PnlFrmPrncpal->layout()->activate();
    TForm::resizeEvent(event);
}

void TfrmFormaMaestro::MostrarGrilla()
{
    maestro.ScBFrm->hide();
    maestro.DBGFrm->show();
    // The caption names the view that a click leads to, not the one shown.
    maestro.spbVista->SetCaption(QStringLiteral("Ficha"));
}

void TfrmFormaMaestro::MostrarRegistro()
{
    maestro.DBGFrm->hide();
    maestro.ScBFrm->show();
    maestro.spbVista->SetCaption(QStringLiteral("Grilla"));
}

// isHidden tells what hide() and show() last set, even before the form itself is on screen, when
// isVisible would still be false.
bool TfrmFormaMaestro::GrillaVisible() const { return !maestro.DBGFrm->isHidden(); }

// Works out the status afresh from the dataset each time, so it needs no record of what changed.
// It also runs with no dataset: the state then reads as closed and the record count is blank.
void TfrmFormaMaestro::masterChanged()
{
    const TDataSet* ds = dtsFrm->DataSet();
    const bool active = ds && ds->Active();
    maestro.LblEstado->SetCaption(QStringLiteral("Estado: ") + stateText(ds ? ds->State() : TDataSetState::Inactive));
    maestro.LblRegistros->SetCaption(active ? QStringLiteral("Registros: %1").arg(ds->RecordCount()) : QString());
    maestro.PnlFiltQbe->setVisible(maestro.DBQbe1->PermiteFiltro());
    maestro.TBtnFiltro->setEnabled(active && maestro.DBQbe1->Filtrando());
}

// ---- handlers ---------------------------------------------------------------

void TfrmFormaMaestro::FormCreate(TComponent*)
{
    // Rows are stamped with the user's code, so it is known before any can be.
    gStCodiUsua = UpperCase(Trim(gStParUsu)).left(8);
    TDataSet* master = dtsFrm->DataSet();
    if (master && !maestro.DBQbe1->DataSet()) maestro.DBQbe1->SetDataset(master);
    ZDtstLgFrm->SetDataSet(master);
    // A screen that names no application server has nothing to connect to.
    if (DCOMCnction->ServerName().isEmpty()) return;
    // Comes before loadCompanies, whose datasets fetch through this connection. An exception from
    // either one leaves FormCreate before the change handler runs.
    DCOMCnction->Open();
    loadCompanies();
    // The first company is chosen as any later one is.
    if (maestro.cmbEmpresa->OnChange) maestro.cmbEmpresa->OnChange(maestro.cmbEmpresa);
}

void TfrmFormaMaestro::loadCompanies()
{
    CdsGnUempr->Close();
    CdsGnUempr->Params().ParamByName(QStringLiteral("COD_USUA")).SetValue(Variant(gStCodiUsua));
    CdsGnUempr->Open();
    CdsGnEmpre->Close();
    CdsGnEmpre->Open();
    codigosEmpresa_.clear();
    QStringList items;
    for (CdsGnUempr->First(); !CdsGnUempr->Eof(); CdsGnUempr->Next()) {
        const int code = CdsGnUempr->FieldByName(kCompanyColumn)->AsInteger();
        const Variant name = CdsGnEmpre->Lookup(kCompanyColumn, {Variant(code)}, QStringLiteral("NOM_EMPR"));
        // Drops a code with no company name and a repeated one. Codes and items are appended
        // together, so item i stands for codigosEmpresa_[i]: from codes 3, 5, 5, 9 with no name
        // for 9, the box gets 3 and 5.
        if (name.IsNull() || codigosEmpresa_.contains(code)) continue;
        codigosEmpresa_.append(code);
        items.append(QStringLiteral("%1 - %2").arg(code).arg(Trim(name.AsString())));
    }
    maestro.cmbEmpresa->SetItems(items);
    if (codigosEmpresa_.isEmpty())
        throw EDatabaseError(SuiteMessages::UserWithoutCompanies(gStCodiUsua));
    // The host's company when the user may work in it, else the load's, else the first.
    int index = int(codigosEmpresa_.indexOf(Application->Tag()));
    // With codes 3, 5, 8: a tag of 5 gives index 1; a tag of 4 with gStParEmp "8" gives 2; when
    // neither matches, index stays -1 and qMax picks 0.
    if (index < 0) {
        int code = 0;
        if (TryStrToInt(Trim(gStParEmp), code)) index = int(codigosEmpresa_.indexOf(code));
    }
    maestro.cmbEmpresa->SetItemIndex(qMax(index, 0));
}

void TfrmFormaMaestro::cmbEmpresaChange(TComponent*)
{
    const int index = maestro.cmbEmpresa->ItemIndex();
    if (index < 0 || index >= codigosEmpresa_.size()) return;
    try {
        switchCompany(codigosEmpresa_[index]);
    } catch (...) {
        // The tag is the old one here, either never changed or put back by switchCompany, so the
        // box returns to that company before the error goes on to the caller.
        maestro.cmbEmpresa->SetItemIndex(int(codigosEmpresa_.indexOf(Application->Tag())));
        throw;
    }
}

void TfrmFormaMaestro::switchCompany(int code)
{
    TDataSet* master = dtsFrm->DataSet();
    // Stands ahead of the tag change and outside the try: if this raises, the old company is still
    // in force and nothing needs undoing.
    if (master && master->Active()) master->CheckBrowseMode();
    const int previous = Application->Tag();
    Application->SetTag(code);
    try {
        if (CdsGnEmpre->Active()) CdsGnEmpre->Locate(kCompanyColumn, Variant(code));
        if (master && maestro.DBQbe1->DataSet()) {
            maestro.DBQbe1->SetCondicionesFijas(
                {QbeCondition{kCompanyColumn, FieldType::Int16, QbeOperator::Equal, Variant(code)}});
            maestro.DBQbe1->QuitarFiltro();
        }
    } catch (...) {
        // The tag goes back first, because cmbEmpresaChange reads it to reset the box once the
        // error reaches it; the company row then follows the tag.
        Application->SetTag(previous);
        if (CdsGnEmpre->Active()) CdsGnEmpre->Locate(kCompanyColumn, Variant(previous));
        throw;
    }
    MostrarGrilla();
    masterChanged();
}

// A closed maintenance screen is not kept.
void TfrmFormaMaestro::FormClose(TComponent*, TCloseAction& Action) { Action = TCloseAction::caFree; }

void TfrmFormaMaestro::DBGFrmDblClick(TComponent*)
{
    const TDataSet* ds = dtsFrm->DataSet();
    // A closed or empty master has no record to show, so the grid stays.
    if (ds && ds->Active() && !ds->IsEmpty()) MostrarRegistro();
}

void TfrmFormaMaestro::spbVistaClick(TComponent*)
{
    if (GrillaVisible())
        MostrarRegistro();
    else
        MostrarGrilla();
}

void TfrmFormaMaestro::TBtnFiltroClick(TComponent*)
{
    if (maestro.DBQbe1->PermiteFiltro()) maestro.DBQbe1->QuitarFiltro();
    masterChanged();
}

// Returning true lets the form close. With no edit pending it does so at once, and an edit without
// changes is cancelled without a question. Otherwise Yes posts and No discards; a failed post
// keeps the form open.
bool TfrmFormaMaestro::CloseQuery()
{
    TDataSet* ds = dtsFrm->DataSet();
    const bool editing = ds && (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert);
    if (!editing) return true;
    if (!ds->Modified()) {
        ds->Cancel();
        return true;
    }
    const int answer = messages().MessageBox(SuiteMessages::SaveChangesQuestion(),
                                             Caption(), MessageService::Icon::Question,
                                             MessageService::Yes | MessageService::No | MessageService::Cancel);
    if (answer == MessageService::No) {
        ds->Cancel();
        return true;
    }
    // An answer other than Yes or No, such as Cancel, keeps the form open and leaves the edit as
    // it was.
    if (answer != MessageService::Yes) return false;
    try {
        ds->Post();
    } catch (...) {
        // Not saved: the form stays open on the record, its message shown.
        Application->HandleException(std::current_exception());
        return false;
    }
    return true;
}
