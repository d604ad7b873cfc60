#pragma once
// The suite's base form of a maintenance screen. Its handlers are published so
// that a derived form's handler of the same name is the one bound; that handler
// calls the base form's itself.
#include "classlib/Form.h"

class TfrmFormaMaestro : public TForm {
    Q_OBJECT
public:
    explicit TfrmFormaMaestro(TComponent* owner = nullptr);

    // Fit the form to the area the host gives it.
    void CambiarTamano(int ancho, int alto);
    void CambiarAltura(int alto);

    // Binds the form's events to its handlers by name, as the base layout names them.
    void Loaded() override;

    Q_INVOKABLE void FormCreate(TComponent* Sender);
    Q_INVOKABLE void cmbEmpresaChange(TComponent* Sender);
    Q_INVOKABLE void FormClose(TComponent* Sender, TCloseAction& Action);
};
