#pragma once
// The module's main window: the suite's maintenance frame fitted to the
// clients' billing parameters, with the pages on which one client is edited.
#include "host/ui_DetalleFacturacion.h"
#include "host/ui_UNmYelvo.h"
#include "suite/FormaMaestro.h"

class TZInfoAyuda;
class TZPField;

class TFrmNmYelvo : public TfrmFormaMaestro {
    Q_OBJECT
public:
    explicit TFrmNmYelvo(TComponent* owner = nullptr);

    // The pages' controls, and those of the detail-line page inside TabSheet2.
    Ui::FrmNmYelvo ui;
    Ui::DetalleFacturacionLayout detalle;

    Q_INVOKABLE void FormCreate(TComponent* Sender);
    Q_INVOKABLE void FormResize(TComponent* Sender);
    Q_INVOKABLE void cmbEmpresaChange(TComponent* Sender);
    Q_INVOKABLE void BitBtnReporte(TComponent* Sender);
    Q_INVOKABLE void DBRGTIP_GFACChange(TComponent* Sender);

    // Shows the invoice-generation code editors that fit the current client;
    // while the client is edited a change of type also empties its code.
    void ValidarFacturas();
    QString CodiUsua() const;
    QString NomProgr() const;

    // --- Code lookups (CodeLookups) ---------------------------------------------
    // Concepts, prototypes and provisions of the company; the detail lines'
    // code checks are skipped while these run (the code comes from the list).
    void LupaConcepto(TZPField* pLupa);
    void LupaPrototipo(TZPField* pLupa);
    void LupaProvision(TZPField* pLupa);

    Q_INVOKABLE void ZPFldCOD_CONCClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_DOTAClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_SENAClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_ICBFClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_CAJAClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_SALUClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_PENSClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_ADPRClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_CESAClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_INTEClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_PRIMClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_VACAClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_SECOClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_OTROClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_PROTClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldPRO_LIQUClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_PROVClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_CCOSClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_GFAC_CCOSClick(TComponent* Sender);
    Q_INVOKABLE void ZPFldCOD_GFAC_NIVEClick(TComponent* Sender);
    Q_INVOKABLE void ZPFNmFaforAssignSQL(TComponent* Sender);
    Q_INVOKABLE void ZPFNmFaforClick(TComponent* Sender);
    Q_INVOKABLE void ZPField1Click(TComponent* Sender);

    // --- Detail-line page (DetalleFacturacion) ----------------------------------
    // The lines of the current client, shown by parameter type (the tab) and
    // process type (the combo).
    TDataSource* DtsNmFadpa;

    // 'N' for "Proceso Normal", 'C' otherwise.
    QString getTipProc() const;
    // The page shows the benefit lines of the closing process, whose
    // prototype code holds a provision code.
    bool EvaluaLibroProvision() const;
    // Titles and shown columns of the grid for the current mode.
    void CambiarGridFadpa();

    Q_INVOKABLE void TabControlDetalleChange(TComponent* Sender);
    Q_INVOKABLE void cboTipProcChange(TComponent* Sender);
    Q_INVOKABLE void cboTipProcKeyPress(TComponent* Sender, QChar& Key);
    Q_INVOKABLE void cboTiposAdmFacKeyPress(TComponent* Sender, QChar& Key);
    Q_INVOKABLE void PageControl2Change(TComponent* Sender);
    Q_INVOKABLE void DBGridDetalleEditButtonClick(TComponent* Sender);
    Q_INVOKABLE void DBGridDetalleKeyPress(TComponent* Sender, QChar& Key);
    void DtsNmFadpaDataChange(TComponent* Sender, TField* Field);

    TZInfoAyuda* ZInfoAyuda1 = nullptr;
    // Reached by name only.
    SClientDataSet* qryError = nullptr;
    SClientDataSet* QryGnUempr = nullptr;

private:
    void crearDetalle();
    // The lookup buttons' settings, given before the layouts are bound.
    void prepararLupas();
    void fitFrame();
};

extern TFrmNmYelvo* FrmNmYelvo;
