#include "UNmYelvo.h"
#include "data/DNmYelvo.h"
#include "report/Report.h"
#include "suite/ContextValues.h"
#include "suite/SClientDataSet.h"
#include "suite/SDCOMConnection.h"

#include <QVBoxLayout>

TFrmNmYelvo* FrmNmYelvo = nullptr;

namespace {

// What this form's resource changes on components of the base form's: the
// binding step reads these settings as it reads the base layout's own.
struct InheritedSetting {
    const char* Component;
    const char* Setting;
    const char* Value;
};
constexpr InheritedSetting kInheritedSettings[] = {
    {"spbReporte", "OnClick", "BitBtnReporte"},
    {"spbPreview", "OnClick", "BitBtnReporte"},
    {"Imprimir3", "OnClick", "BitBtnReporte"},
    {"Imprimir1", "OnClick", "BitBtnReporte"},
};

}  // namespace

TFrmNmYelvo::TFrmNmYelvo(TComponent* owner) : TfrmFormaMaestro(owner)
{
    Ui::FrmNmYelvo::setupUi(this);
    SetName(QStringLiteral("FrmNmYelvo"));
    for (const InheritedSetting& s : kInheritedSettings)
        findChild<QObject*>(QString::fromLatin1(s.Component))->setProperty(s.Setting, QString::fromLatin1(s.Value));
    // The pages fill the record area of the frame.
    auto* pages = new QVBoxLayout(ScBFrmContenido);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(PageControl2);
    DCOMCnction->SetServerGUID(QStringLiteral("{A42F8E3B-9FB1-4922-9AB5-BBE20D953239}"));
    DCOMCnction->SetServerName(QStringLiteral("ZNmYelvo.ZNmYelvoDmr"));
    crearDetalle();
    prepararLupas();
}

// The base form's creation opens the master and reads the program id and the
// parameter byte, so the frame is bound and both are written before it runs.
void TFrmNmYelvo::FormCreate(TComponent* Sender)
{
    dtsFrm->SetDataSet(DtmNmYelvo->QryNmYelvo);
    DBQbe1->SetDataset(DtmNmYelvo->QryNmYelvo);
    gStNombProg = QStringLiteral("ZNmYelvo");
    gByParametro = 3;
    TfrmFormaMaestro::FormCreate(Sender);
    PageControl2->SetActivePageIndex(0);
}

// The grid area takes what the frame leaves it; the layout may give it more.
void TFrmNmYelvo::FormResize(TComponent*)
{
    PnlGrdFrm->SetHeight(Panel2->Height() - pnlAuditor->Height() - PnlStatus->Height() - 100);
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
        if (DBRGTIP_GFAC->ItemIndex() == 0) vista = Vista::CentroCosto;
        if (DBRGTIP_GFAC->ItemIndex() == 1) vista = Vista::Nivel;
    } else if (master->Active()) {
        const QString tipo = DtmNmYelvo->QryNmYelvoTIP_GFAC->AsString();
        if (tipo == u"C") vista = Vista::CentroCosto;
        if (tipo == u"V") vista = Vista::Nivel;
    }
    const bool codigo = vista != Vista::Oculta;
    LblCodigoFact->SetVisible(codigo);
    if (vista == Vista::CentroCosto) LblCodigoFact->SetCaption(QStringLiteral("Código Centro de Costo"));
    if (vista == Vista::Nivel) LblCodigoFact->SetCaption(QStringLiteral("Código Nivel"));
    DBEdtCOD_GFAC->SetVisible(codigo);
    DBEdtDtfNmbCOD_GFAC->SetVisible(codigo);
    ZPFldCOD_GFAC_NIVE->SetVisible(vista == Vista::Nivel);
    ZPFldCOD_GFAC_CCOS->SetVisible(vista == Vista::CentroCosto);
}

QString TFrmNmYelvo::NomProgr() const { return gStNombProg; }

QString TFrmNmYelvo::CodiUsua() const { return gStCodiUsua; }
