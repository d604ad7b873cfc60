#pragma once
// A combo box with a list of codes parallel to its items: the code of item i
// is line i of Codigos.
#include "classlib/ComboBox.h"
#include "rtl/StringList.h"

class TZnCmbCodigo : public TComboBox {
    Q_OBJECT
public:
    explicit TZnCmbCodigo(QWidget* parent = nullptr) : TComboBox(parent) {}

    StringList& Codigos() { return codigos_; }
    const StringList& Codigos() const { return codigos_; }

    // The layout's `Codigos`, besides a combo box's own settings.
    void BindLayout(LayoutBinder& binder) override
    {
        TComboBox::BindLayout(binder);
        if (const QVariant v = binder.Setting("Codigos"); v.isValid()) codigos_ = StringList(v.toStringList());
    }

private:
    StringList codigos_;
};
