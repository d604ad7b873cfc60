#pragma once
// A base form and a form derived from it, each built from its own layout; the
// derived layout is applied on top of the base one and binds once, as the module's forms do.
#include "classlib/Form.h"
#include "ui_BaseForm.h"
#include "ui_DerivedForm.h"

class TBaseForm : public TForm {
    Q_OBJECT
public:
    explicit TBaseForm(TComponent* owner) : TForm(owner) { base.setupUi(this); }

    Ui::BaseForm base;
    QStringList calls;

public slots:
    void FormCreate(TComponent*) { calls.append("base FormCreate"); }
    void FormClose(TComponent*, TCloseAction&) { calls.append("base FormClose"); }
    void btnBaseClick(TComponent* sender) { calls.append("base btnBaseClick:" + sender->Name()); }
    void cmbEmpresaChange(TComponent*) { calls.append("base cmbEmpresaChange"); }
};

class TDerivedForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TDerivedForm(TComponent* owner) : TBaseForm(owner)
    {
        derived.setupUi(this);
        // The base layout named the window first; a derived form names itself.
        SetName("FormaDerivada");
    }

    Ui::DerivedForm derived;

public slots:
    void FormCreate(TComponent* sender)
    {
        calls.append("derived FormCreate");
        TBaseForm::FormCreate(sender);
    }
    void cmbEmpresaChange(TComponent* sender)
    {
        TBaseForm::cmbEmpresaChange(sender);
        calls.append("derived cmbEmpresaChange");
    }
    void edtNuevoChange(TComponent*) { calls.append("derived edtNuevoChange"); }
};
