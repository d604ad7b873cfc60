#include "UNmYelvo.h"
#include "BrowseColumns.h"
#include "classlib/DbMessages.h"
#include "classlib/Field.h"
#include "data/DNmYelvo.h"
#include "report/Report.h"
#include "suite/ContextValues.h"
#include "suite/SClientDataSet.h"
#include "suite/SDCOMConnection.h"
#include "suite/ZInfoAyuda.h"

#include <QLayout>
#include <QVBoxLayout>

TFrmNmYelvo* FrmNmYelvo = nullptr;

namespace {

// What this form's resource changes on components of the base form's: the
// binding step reads these settings as it reads the base layout's own.
struct InheritedSetting {
    const char* Component;
    const char* Setting;
    QVariant Value;
};

const std::vector<InheritedSetting>& InheritedSettings()
{
    static const std::vector<InheritedSetting> settings = {
        {"spbReporte", "OnClick", QStringLiteral("BitBtnReporte")},
        {"spbPreview", "OnClick", QStringLiteral("BitBtnReporte")},
        {"Imprimir3", "OnClick", QStringLiteral("BitBtnReporte")},
        {"Imprimir1", "OnClick", QStringLiteral("BitBtnReporte")},
        {"DBQbe1", "SQLUpperCase", true},
        {"DBQbe1", "ExcluirCampos", QStringList{QStringLiteral("ADJ_GUID")}},
        {"NotasZorvan", "TituloForma", QStringLiteral("Parámetros de Facturación")},
        {"NotasZorvan", "Forma", QStringLiteral("FrmNmYelvo")},
        {"ZNvgdrFrm", "Hints", QStringList()},
        {"DBEUsuario", "MaxLength", 0},
    };
    return settings;
}

QObject* Child(QObject* form, const char* name)
{
    QObject* o = form->findChild<QObject*>(QString::fromLatin1(name));
    if (!o) throw Exception(DbMessages::ComponentNotFound(QString::fromLatin1(name)));
    return o;
}

}  // namespace

TFrmNmYelvo::TFrmNmYelvo(TComponent* owner) : TfrmFormaMaestro(owner)
{
    ui.setupUi(this);
    SetName(QStringLiteral("FrmNmYelvo"));
    for (const InheritedSetting& s : InheritedSettings()) Child(this, s.Component)->setProperty(s.Setting, s.Value);
    fitFrame();
    maestro.DBGFrm->Columns().Add(BrowseColumns());

    // The pages fill the record area of the frame.
    auto* pages = new QVBoxLayout(maestro.ScBFrm->Content());
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(ui.PageControl2);

    DCOMCnction->SetServerGUID(QStringLiteral("{A42F8E3B-9FB1-4922-9AB5-BBE20D953239}"));
    DCOMCnction->SetServerName(QStringLiteral("ZNmYelvo.ZNmYelvoDmr"));
    for (auto [member, name, provider] : {std::tuple{&TFrmNmYelvo::qryError, "qryError", "DtsPError"},
                                          std::tuple{&TFrmNmYelvo::QryGnUempr, "QryGnUempr", "DtsPGnUempr"}}) {
        auto* ds = new SClientDataSet(this);
        ds->SetName(QString::fromLatin1(name));
        ds->SetProviderName(QString::fromLatin1(provider));
        ds->SetRemoteServer(DCOMCnction);
        ds->SetCompany(0);
        ds->SetSAuditFields(false);
        this->*member = ds;
    }
    ZInfoAyuda1 = new TZInfoAyuda(this);
    ZInfoAyuda1->SetName(QStringLiteral("ZInfoAyuda1"));
    crearDetalle();
    prepararLupas();
}

// The frame's panels as this screen sizes them: the main area's panels leave
// thin margins at the sides, the audit panel is a line of its own and the
// tool bar's logo stands one pixel apart from the menu panel.
void TFrmNmYelvo::fitFrame()
{
    const auto sides = [](QWidget* w, int side, int topBottom) {
        w->layout()->setContentsMargins(side, topBottom, side, topBottom);
    };
    sides(maestro.PnlFrmPrncpal, 1, 0);
    sides(maestro.Panel2, 2, 0);
    sides(maestro.PnlGrdFrm, 6, 6);
    maestro.pnlAuditor->setFixedHeight(38);
    // The operation group stands at its own place in the audit line.
    maestro.pnlAuditor->layout()->removeWidget(maestro.dbrgAuditor);
    maestro.dbrgAuditor->setGeometry(432, 1, maestro.dbrgAuditor->minimumWidth(), 36);
    maestro.GridPanel1->layout()->setSpacing(1);
    maestro.ImgZorvan->setFixedHeight(61);
}

// The base form's creation opens the master and reads the program id and the
// parameter byte, so the frame is bound and both are written before it runs.
void TFrmNmYelvo::FormCreate(TComponent* Sender)
{
    dtsFrm->SetDataSet(DtmNmYelvo->QryNmYelvo);
    maestro.DBQbe1->SetDataset(DtmNmYelvo->QryNmYelvo);
    gStNombProg = QStringLiteral("ZNmYelvo");
    gByParametro = 3;
    TfrmFormaMaestro::FormCreate(Sender);
    ui.PageControl2->SetActivePageIndex(0);
    detalle.cboTiposAdmFac->ClearItems();
    detalle.cboTiposAdmFac->AddItem(QStringLiteral("NS: Nomina + Seguridad Social"));
    detalle.cboTiposAdmFac->AddItem(QStringLiteral("NP: Nomina + Seguridad Social + Prestaciones"));
    detalle.cboTiposAdmFac->SetItemIndex(-1);
}

// The grid area takes what the audit and status panels and the tool bar leave.
void TFrmNmYelvo::FormResize(TComponent*)
{
    maestro.PnlGrdFrm->SetHeight(maestro.PnlFrmPrncpal->Height() - maestro.pnlAuditor->Height() -
                                 maestro.PnlStatus->Height() - 100);
}

void TFrmNmYelvo::cmbEmpresaChange(TComponent* Sender)
{
    TfrmFormaMaestro::cmbEmpresaChange(Sender);
    VtAsignarRptPreview({DtmNmYelvo});
}

// The parameters report, prepared afresh on every request.
void TFrmNmYelvo::BitBtnReporte(TComponent*) { DtmNmYelvo->frxRptNmYelvo2->ShowReport(true); }

void TFrmNmYelvo::DBRGTIP_GFACChange(TComponent*) { ValidarFacturas(); }

void TFrmNmYelvo::ValidarFacturas()
{
    enum class Vista { CentroCosto, Nivel, Oculta };
    TDataSet* master = DtmNmYelvo->QryNmYelvo;
    Vista vista = Vista::Oculta;
    if (master->State() == TDataSetState::Edit || master->State() == TDataSetState::Insert) {
        DtmNmYelvo->QryNmYelvoCOD_GFAC->Clear();
        if (ui.DBRGTIP_GFAC->ItemIndex() == 0) vista = Vista::CentroCosto;
        if (ui.DBRGTIP_GFAC->ItemIndex() == 1) vista = Vista::Nivel;
    } else if (master->Active()) {
        const QString tipo = DtmNmYelvo->QryNmYelvoTIP_GFAC->AsString();
        if (tipo == u"C") vista = Vista::CentroCosto;
        if (tipo == u"V") vista = Vista::Nivel;
    }
    const bool codigo = vista != Vista::Oculta;
    ui.LblCodigoFact->SetVisible(codigo);
    if (vista == Vista::CentroCosto) ui.LblCodigoFact->SetCaption(QStringLiteral("Código Centro de Costo"));
    if (vista == Vista::Nivel) ui.LblCodigoFact->SetCaption(QStringLiteral("Código Nivel"));
    ui.DBEdtCOD_GFAC->SetVisible(codigo);
    ui.DBEdtDtfNmbCOD_GFAC->SetVisible(codigo);
    ui.ZPFldCOD_GFAC_NIVE->SetVisible(vista == Vista::Nivel);
    ui.ZPFldCOD_GFAC_CCOS->SetVisible(vista == Vista::CentroCosto);
}

QString TFrmNmYelvo::NomProgr() const { return gStNombProg; }

QString TFrmNmYelvo::CodiUsua() const { return gStCodiUsua; }
