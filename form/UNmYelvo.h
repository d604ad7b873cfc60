#pragma once
// The module's main window: the suite's maintenance frame fitted to the
// clients' billing parameters, with the pages on which one client is edited.
#include "suite/FormaMaestro.h"
#include "ui_UNmYelvo.h"

class TFrmNmYelvo : public TfrmFormaMaestro, public Ui::FrmNmYelvo {
    Q_OBJECT
public:
    explicit TFrmNmYelvo(TComponent* owner = nullptr);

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
};

extern TFrmNmYelvo* FrmNmYelvo;
