#pragma once
// An edit on a field: it shows the field's text (its display text while it
// does not have the focus) and writes what the user typed through the
// field's text when the user leaves it or the record is posted.
#include "Edit.h"
#include "FieldDataLink.h"

class TDBEdit : public TEdit, public TFieldControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    void BindLayout(LayoutBinder& binder) override;

protected:
    void Changed() override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void userEdited();

    bool quiet_ = false;
};
