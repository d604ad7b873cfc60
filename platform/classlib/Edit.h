#pragma once
// A one-line text editor.
#include "KeyPress.h"

#include <QLineEdit>

class TEdit : public TControl<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    explicit TEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
    // 0: no limit.
    int MaxLength() const;
    void SetMaxLength(int length);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    // After every change of the text, typed or set.
    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

    void BindLayout(LayoutBinder& binder) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The text changed; raises OnChange.
    virtual void Changed() { Fire(OnChange, this); }
};
