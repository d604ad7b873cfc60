#include "Memo.h"

TMemo::TMemo(QWidget* parent) : TCustomEdit(parent)
{
    // Tab moves on to the next control, as in every other editor of a form.
    setTabChangesFocus(true);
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
