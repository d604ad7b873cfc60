// The detail-line page: a client's billing-parameter lines, one parameter type
// (the tab) and one process type (the combo) at a time, in one grid that
// turns into the provision grid for the benefit lines of the closing process.
#include "UNmYelvo.h"
#include "classlib/DBGrid.h"
#include "classlib/Field.h"
#include "data/DNmYelvo.h"
#include "rtl/Exceptions.h"
#include "suite/SClientDataSet.h"

#include <QHeaderView>

namespace {

const QString kCodigoProvision = QStringLiteral("Cód Provisión");
const QString kCodigoPrototipo = QStringLiteral("Cód Prototipo");
const QString kProvision = QStringLiteral("Provisión");
const QString kPrototipo = QStringLiteral("Prototipo");

enum Columna { cOrden, cCodProt, cNomProt, cCodConc, cNomConc, cTipValo, cValPara, cProceso };

const GridColumnDef kColumnasDetalle[] = {
    {.FieldName = "REG_ORDE", .Title = "Orden", .Width = 40},
    {.FieldName = "COD_PROT", .Title = kCodigoPrototipo, .Width = 82, .ButtonStyle = TColumnButtonStyle::cbsEllipsis},
    {.FieldName = "DtfNomProt", .Title = kPrototipo, .Width = 130, .ReadOnly = true, .Color = QPalette::Button},
    {.FieldName = "COD_CONC", .Title = "Cód Concepto", .Width = 82, .ButtonStyle = TColumnButtonStyle::cbsEllipsis},
    {.FieldName = "DtfNomConc", .Title = "Concepto", .Width = 130, .ReadOnly = true, .Color = QPalette::Button},
    {.FieldName = "TIP_VALO",
     .Title = "Tipo Valor",
     .Width = 85,
     .PickList = {"V - Valor", "P - Porcentaje", "M - Por Mil", "A - Tarifa ATEP"}},
    {.FieldName = "VAL_PARA", .Title = "Valor", .Width = 80},
    {.FieldName = "PRC_FINA", .Title = "Proceso", .Width = 55},
};

// The controls of the lines come back on every path of a filter switch.
class ControlesSuspendidos {
public:
    explicit ControlesSuspendidos(TDataSet* dataSet) : dataSet_(dataSet) { dataSet_->DisableControls(); }
    ~ControlesSuspendidos() { dataSet_->EnableControls(); }
    ControlesSuspendidos(const ControlesSuspendidos&) = delete;
    ControlesSuspendidos& operator=(const ControlesSuspendidos&) = delete;

private:
    TDataSet* dataSet_;
};

bool editando(const TDataSet* dataSet)
{
    return dataSet->State() == TDataSetState::Edit || dataSet->State() == TDataSetState::Insert;
}

}  // namespace

// Runs before the layouts are bound: the grid and the navigator name the data source.
void TFrmNmYelvo::crearDetalle()
{
    DtsNmFadpa = new TDataSource(this);
    DtsNmFadpa->SetName(QStringLiteral("DtsNmFadpa"));
    if (DtmNmYelvo) DtsNmFadpa->SetDataSet(DtmNmYelvo->QryNmFadpa);
    DtsNmFadpa->OnDataChange = [this](TComponent* sender, TField* field) { DtsNmFadpaDataChange(sender, field); };

    detalle.setupUi(ui.TabSheet2);
    detalle.DBGridDetalle->Columns().Add(kColumnasDetalle);
    // Names come blank-padded from their catalogues: cut at the cell's edge, not elided.
    detalle.DBGridDetalle->setTextElideMode(Qt::ElideNone);
    QPalette fondo = detalle.DBGridDetalle->palette();
    fondo.setColor(QPalette::Base, fondo.color(QPalette::ToolTipBase));
    detalle.DBGridDetalle->setPalette(fondo);
    QHeaderView* titulos = detalle.DBGridDetalle->horizontalHeader();
    QPalette negro = titulos->palette();
    negro.setColor(QPalette::ButtonText, Qt::black);
    titulos->setPalette(negro);
    titulos->setFont(QFont(QStringLiteral("Arial"), 8));
}

QString TFrmNmYelvo::getTipProc() const
{
    return detalle.cboTipProc->ItemIndex() == 0 ? QStringLiteral("N") : QStringLiteral("C");
}

bool TFrmNmYelvo::EvaluaLibroProvision() const
{
    return detalle.TabControlDetalle->TabIndex() == 0 && getTipProc() == u"C";
}

// New provision lines take their value type and value from the defaults.
void TFrmNmYelvo::CambiarGridFadpa()
{
    const bool provision = EvaluaLibroProvision();
    TDBGridColumns& columnas = detalle.DBGridDetalle->Columns();
    columnas[cCodProt]->SetTitle(provision ? kCodigoProvision : kCodigoPrototipo);
    columnas[cNomProt]->SetTitle(provision ? kProvision : kPrototipo);
    columnas[cTipValo]->SetVisible(!provision);
    columnas[cValPara]->SetVisible(!provision);
}

// Changing the filter ends a pending edit of a line; when its rules refuse
// it, the line stays in edit and the previous filter in force.
void TFrmNmYelvo::TabControlDetalleChange(TComponent*)
{
    TDataSet* lineas = DtmNmYelvo->QryNmFadpa;
    const int tab = detalle.TabControlDetalle->TabIndex();
    if (tab < 0 || tab >= int(std::size(kTiposParametro))) return;
    {
        ControlesSuspendidos suspendidos(lineas);
        lineas->SetFiltered(false);
        lineas->SetFilter(QStringLiteral("TIP_PARA = '%1' AND TIP_PROC = '%2'")
                              .arg(QLatin1Char(kTiposParametro[tab]))
                              .arg(getTipProc()));
        lineas->SetFiltered(true);
    }
    CambiarGridFadpa();
    detalle.DBGridDetalle->SetSelectedIndex(cOrden);
}

void TFrmNmYelvo::cboTipProcChange(TComponent* Sender)
{
    if (ui.PageControl2->ActivePageIndex() == 1) TabControlDetalleChange(Sender);
}

void TFrmNmYelvo::PageControl2Change(TComponent* Sender)
{
    if (ui.PageControl2->ActivePageIndex() == 1) TabControlDetalleChange(Sender);
}

// Both combos change only by a choice from their lists.
void TFrmNmYelvo::cboTipProcKeyPress(TComponent*, QChar& Key) { Key = QChar(); }

void TFrmNmYelvo::cboTiposAdmFacKeyPress(TComponent*, QChar& Key) { Key = QChar(); }

// The code written by a lookup comes from the catalogue's own list.
void TFrmNmYelvo::DBGridDetalleEditButtonClick(TComponent*)
{
    if (!editando(DtmNmYelvo->QryNmFadpa)) return;
    const TField* campo = detalle.DBGridDetalle->SelectedField();
    if (!campo) return;
    if (campo->FieldName() == u"COD_CONC")
        LupaConcepto(detalle.ZPFldCOD_CONC);
    else if (campo->FieldName() == u"COD_PROT")
        EvaluaLibroProvision() ? LupaProvision(detalle.ZPFldCOD_PROV) : LupaPrototipo(detalle.ZPFldCOD_PROT);
}

// Value types and process codes are capitals.
void TFrmNmYelvo::DBGridDetalleKeyPress(TComponent*, QChar& Key)
{
    const TField* campo = detalle.DBGridDetalle->SelectedField();
    if (!campo || (campo->FieldName() != u"TIP_VALO" && campo->FieldName() != u"PRC_FINA")) return;
    if (Key >= u'a' && Key <= u'z') Key = QChar(Key.unicode() - u'a' + u'A');
}

// A line of value type '1' keeps its type: it has no value to go with another.
void TFrmNmYelvo::DtsNmFadpaDataChange(TComponent*, TField*)
{
    TColumn* tipo = detalle.DBGridDetalle->Columns()[cTipValo];
    const bool fijo = DtmNmYelvo->QryNmFadpa->Active() && DtmNmYelvo->QryNmFadpaTIP_VALO->AsString() == u"1";
    if (tipo->ReadOnly() != fijo) tipo->SetReadOnly(fijo);
}
