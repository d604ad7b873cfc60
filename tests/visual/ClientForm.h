#pragma once
// A maintenance form built from its layout as the module's forms are.
#include "classlib/Form.h"
#include "ui_ClientForm.h"

class TClientForm : public TForm {
    Q_OBJECT
public:
    explicit TClientForm(TComponent* owner) : TForm(owner) { ui.setupUi(this); }

    Ui::ClientForm ui;
    QStringList calls;

public slots:
    void FormCreate(TComponent*) { calls.append("FormCreate"); }
    void ImprimirClick(TComponent* sender) { calls.append("ImprimirClick:" + sender->Name()); }
    void PageControl2Change(TComponent*) { calls.append("PageControl2Change"); }
    void TabControlDetalleChange(TComponent*) { calls.append("TabControlDetalleChange"); }
    void cboTipProcChange(TComponent*) { calls.append("cboTipProcChange"); }
    // Both combos of the detail page change only by choosing from their lists.
    void cboTipProcKeyPress(TComponent*, QChar& key) { key = QChar(0); }
};
