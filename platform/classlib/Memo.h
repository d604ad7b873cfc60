#pragma once
// A multi-line text editor; its lines are the text split at line breaks.
#include "KeyPress.h"
#include "rtl/StringList.h"

#include <QPlainTextEdit>

class TMemo : public TControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& value);
    StringList Lines() const;
    void SetLines(const StringList& lines) { SetText(lines.Text()); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

    void BindLayout(LayoutBinder& binder) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The text changed; raises OnChange.
    virtual void Changed() { Fire(OnChange, this); }
};
