#pragma once
// A memo on a text field: the field's lines, written back when the user
// leaves it or the record is posted.
#include "FieldDataLink.h"
#include "Memo.h"

class TDBMemo : public TMemo, public TFieldControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBMemo(QWidget* parent = nullptr);

    void BindLayout(LayoutBinder& binder) override;

protected:
    void Changed() override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void userEdited();

    // Text set by us, not typed; and OnChange held while a change is being undone and redone.
    bool showing_ = false;
    bool holding_ = false;
};
