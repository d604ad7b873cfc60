#pragma once
// The module's main window: the suite's maintenance frame fitted to the
// clients' billing parameters.
#include "suite/FormaMaestro.h"

class TFrmNmYelvo : public TfrmFormaMaestro {
    Q_OBJECT
public:
    explicit TFrmNmYelvo(TComponent* owner = nullptr);

    // The base layout's close handler is not this form's: it has none.
    void Loaded() override;

    Q_INVOKABLE void FormCreate(TComponent* Sender);

    QString NomProgr() const;
    QString CodiUsua() const;
};

extern TFrmNmYelvo* FrmNmYelvo;
