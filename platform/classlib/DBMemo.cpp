/*
 * Moves text both ways between a memo and its data link. Text coming from the link runs through
 * showField, typed text through Changed and userEdited, and two flags keep text set by code from
 * being taken for typing.
 */
#include "DBMemo.h"

#include <QTextCursor>

TDBMemo::TDBMemo(QWidget* parent) : TMemo(parent)
{
    link_.OnDataChange = [this] { showField(); };
    link_.OnStateChange = [this] { showField(); };
    // Lines are stored with CR LF between them.
    link_.OnUpdateData = [this] { link_.Field()->SetAsString(toPlainText().replace(u'\n', QStringLiteral("\r\n"))); };
    showField();
}

void TDBMemo::BindLayout(LayoutBinder& binder)
{
    TMemo::BindLayout(binder);
    link_.BindLayout(binder);
}

void TDBMemo::showField()
{
    // Showing the field now would overwrite typed text that has not been written yet.
    if (link_.IsModified()) return;
    TField* f = link_.Field();
    QString shown;
    if (f) Guarded([&] { shown = f->AsString(); });
    setReadOnly(!link_.CanModify());
    showing_ = true;
    SetText(shown);
    showing_ = false;
}

void TDBMemo::Changed()
{
    if (holding_) return;
    if (!showing_) userEdited();
    TMemo::Changed();
}

void TDBMemo::userEdited()
{
    // The dataset goes into edit first, and that shows the field again.
    const QString typed = toPlainText();
    const int cursor = textCursor().position();
    // showField clears showing_ when it ends, so holding_ is what silences the text changes made
    // inside UserChanged. Changed then calls the base class once, with the typed text back in
    // place.
    holding_ = true;
    showing_ = true;
    link_.UserChanged([&] {
        setPlainText(typed);
        QTextCursor c = textCursor();
        c.setPosition(cursor);
        setTextCursor(c);
    });
    showing_ = false;
    holding_ = false;
}

void TDBMemo::focusOutEvent(QFocusEvent* e)
{
    link_.Commit();
    TMemo::focusOutEvent(e);
}
