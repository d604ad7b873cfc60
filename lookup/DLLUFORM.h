#pragma once
// The lookup dialog, created at load and reused for every lookup, and the
// routines that run a lookup button through it. One lookup runs at a time, so
// the state of the current one is module-wide.
#include "classlib/ComponentRef.h"
#include "classlib/DataSet.h"
#include "classlib/DataSource.h"
#include "classlib/Form.h"
#include "host/ui_DLLUFORM.h"
#include "rtl/StringList.h"

#include <exception>
#include <utility>
#include <vector>

class SClientDataSet;
class TRemoteServer;
class TZPField;

class TCaptura : public TForm {
    Q_OBJECT
public:
    explicit TCaptura(TComponent* owner = nullptr);
    ~TCaptura() override;

    // The dialog's controls, as its layout places them.
    Ui::CapturaLayout ui;

    // Non-visual components of the dialog.
    TDataSource* Datos1;
    SClientDataSet* CdsTmp;

public slots:
    void FormShow(TComponent* sender);
    void CmbCamposClick(TComponent* sender);
    void edtBusquedaChange(TComponent* sender);
    void edtBusquedaKeyPress(TComponent* sender, QChar& key);
    void SpeedButton1Click(TComponent* sender);
    void DBGrid1DblClick(TComponent* sender);
    // Checks the lookup's settings line by line, collects the chosen row's
    // values and writes them into the destination fields.
    void BitBtnAceptarClick(TComponent* sender);

public:
    void Datos1DataChange(TComponent* sender, TField* field);
    void CdsTmpAfterOpen(TDataSet* dataSet);

private:
    friend bool MostrarLupa(TZPField* lupa);
    friend bool EjecutarCaptura(TRemoteServer* conexion, TDataSet* dataSet, const StringList& sql,
                                const StringList& variables, const StringList& destino, StringList& valores,
                                StringList& titulos, const QString& titulo);

    // What FormShow does on every show: the version, the list, the search boxes.
    void cargarLista();
    // The accept's work; every field it assigns is listed with its value before.
    void aceptar(std::vector<std::pair<TField*, Variant>>& escritos);

    // One accept per showing: a second Enter or a double click after it does nothing.
    bool aceptado_ = false;
    // An error while the dialog loads its list ends the run; the runner raises it.
    std::exception_ptr errorAlMostrar_;

    bool FBoAbrir = true;
    StringList FVariables;
    StringList FValores;
    StringList FDestino;
    ComponentRef<TDataSet> FDataSet;
};

extern TCaptura* Captura;
// A row was accepted by a double click (the dialog then closes as cancelled).
extern bool gBoAceptaDobleClic;
// The current button's own title list, not a copy.
extern StringList* gSlTitulos;
// The button of the current lookup.
extern ComponentRef<TZPField> gLupaActual;
// The last incremental-search text; it carries over from one lookup to the next.
extern QString gStUltimaBusqueda;

// Runs the dialog with the button's settings; true when a row was accepted.
bool MostrarLupa(TZPField* lupa);
// The same on the settings one by one. The chosen values replace `valores`
// only when some were collected.
bool EjecutarCaptura(TRemoteServer* conexion, TDataSet* dataSet, const StringList& sql, const StringList& variables,
                     const StringList& destino, StringList& valores, StringList& titulos, const QString& titulo);
