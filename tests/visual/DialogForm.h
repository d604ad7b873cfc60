#pragma once
// A lookup-style dialog: Aceptar is the default button with result OK, Cancelar
// the cancel button with result Cancel.
#include "classlib/Form.h"
#include "rtl/Exceptions.h"
#include "ui_DialogForm.h"

class TDialogForm : public TForm {
    Q_OBJECT
public:
    explicit TDialogForm(TComponent* owner) : TForm(owner) { ui.setupUi(this); }

    Ui::DialogForm ui;
    QStringList calls;
    // What the accept handler saw of its dialog.
    int resultInHandler = -1;
    bool visibleInHandler = false;
    bool acceptRaises = false;
    bool acceptKeepsOpen = false;
    int otherResult = mrNone;

public slots:
    void FormShow(TComponent*) { calls.append("FormShow"); }
    void BitBtnAceptarClick(TComponent*)
    {
        calls.append("BitBtnAceptarClick");
        resultInHandler = ModalResult();
        visibleInHandler = isVisible();
        if (acceptKeepsOpen) SetModalResult(mrNone);
        if (acceptRaises) throw Exception("Concepto No Existe en la Base de Datos");
    }
    void btnOtroClick(TComponent*)
    {
        calls.append("btnOtroClick");
        SetModalResult(otherResult);
    }
};
