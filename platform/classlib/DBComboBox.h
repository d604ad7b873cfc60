#pragma once
// A combo box on a field: it shows the field's text (through the field's
// OnGetText) and stores the chosen item or typed text through the field's
// text (OnSetText) when the user leaves it or the record is posted.
#include "ComboBox.h"
#include "FieldDataLink.h"

class TDBComboBox : public TComboBox, public TFieldControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBComboBox(QWidget* parent = nullptr);

    void BindLayout(LayoutBinder& binder) override;

protected:
    void ItemPicked(int index) override;
    void TextTyped() override;
    void ItemsChanged() override { showField(); }
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void showText(const QString& text);
};
