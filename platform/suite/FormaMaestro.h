#pragma once
// The suite's base form of a maintenance screen. A derived form binds its
// data source dtsFrm (and DBQbe1) to the master dataset; the base form then
// connects to the application server, offers the companies the user may work
// in, opens the master on the current company's rows, lets the user browse
// them in the grid DBGFrm and edit one in the record area ScBFrm (both in one
// place); the master's client dataset takes every post and delete to the
// server at once.
//
// Handlers are published so that a derived form's handler of the same name is
// the one bound; that handler calls the base form's itself.
#include "classlib/ComponentRef.h"
#include "classlib/DataSource.h"
#include "classlib/Form.h"
#include "suite/ui_FormaMaestro.h"

#include <memory>
#include <vector>

class QAction;
class QMenu;
class SClientDataSet;
class SDCOMConnection;
class TZDatasetLog;

class TfrmFormaMaestro : public TForm {
    Q_OBJECT
public:
    explicit TfrmFormaMaestro(TComponent* owner = nullptr);
    ~TfrmFormaMaestro() override;

    // Fit the form to the area the host gives it.
    void CambiarTamano(int ancho, int alto);
    void CambiarAltura(int alto);
    // Keeps the components the screen's reports live in (the derived form's
    // data module after each change of company).
    void VtAsignarRptPreview(const QList<TComponent*>& componentes);
    QList<TComponent*> RptPreview() const;

    // The grid or the record area, in the one place they share.
    void MostrarGrilla();
    void MostrarRegistro();
    bool GrillaVisible() const;

    // The company codes of cmbEmpresa's items, in their order.
    const QList<int>& CodigosEmpresa() const { return codigosEmpresa_; }

    // Pending changes of the master are saved, dropped or kept as the user
    // answers; false keeps the form open.
    bool CloseQuery() override;

    // The frame's controls, as its layout creates them (handlers and settings find them by name).
    Ui::FrmFormaMaestro maestro;

    // Non-visual components of the screen.
    TDataSource* dtsFrm;
    SDCOMConnection* DCOMCnction;
    SClientDataSet* CdsGnEmpre;
    TDataSource* DtsGnEmpre;
    SClientDataSet* CdsGnUempr;
    SClientDataSet* CdsTemporal;
    SClientDataSet* CdsTmpExpExcel;
    TZDatasetLog* ZDtstLgFrm;
    TComponent* ApplicationEvents;
    QMenu* PpMGrilla;
    QAction* Exportar;
    QAction* ColorGrilla;
    QMenu* PpFiltro;

    Q_INVOKABLE void FormCreate(TComponent* Sender);
    Q_INVOKABLE void cmbEmpresaChange(TComponent* Sender);
    Q_INVOKABLE void FormClose(TComponent* Sender, TCloseAction& Action);
    Q_INVOKABLE void DBGFrmDblClick(TComponent* Sender);
    Q_INVOKABLE void spbVistaClick(TComponent* Sender);
    Q_INVOKABLE void TBtnFiltroClick(TComponent* Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class MasterLink;

    void arrange();
    void createCompanyDataSets();
    void loadCompanies();
    // Ends the master's pending edit, then switches every part of the screen
    // to the company: the application's Tag, CdsGnEmpre's current row and the
    // master's rows. Errors leave the company as it was.
    void switchCompany(int code);
    void masterChanged();

    std::unique_ptr<MasterLink> masterLink_;
    QList<int> codigosEmpresa_;
    std::vector<std::unique_ptr<ComponentRef<TComponent>>> rptPreview_;
};
