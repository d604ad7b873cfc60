#include "Memo.h"

TMemo::TMemo(QWidget* parent) : TControl<QPlainTextEdit>(parent)
{
    // Tab moves on to the next control, as in every other editor of a form.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
}

void TMemo::SetText(const QString& value)
{
    // The field's line breaks (CR LF) show as one break each.
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text != toPlainText()) setPlainText(text);
}

StringList TMemo::Lines() const
{
    StringList lines;
    lines.SetText(toPlainText());
    return lines;
}

void TMemo::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    binder.Event("OnChange", OnChange);
    binder.Event("OnKeyPress", OnKeyPress);
}

void TMemo::keyPressEvent(QKeyEvent* e)
{
    DispatchKeyPress(this, OnKeyPress, e, [this](QKeyEvent* k) { QPlainTextEdit::keyPressEvent(k); });
}
