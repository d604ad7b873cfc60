#include "DBEdit.h"

TDBEdit::TDBEdit(QWidget* parent) : TEdit(parent)
{
    link_.OnDataChange = [this] { showField(); };
    link_.OnStateChange = [this] { showField(); };
    link_.OnUpdateData = [this] { link_.Field()->SetText(text()); };
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
    showField();
}

void TDBEdit::BindLayout(LayoutBinder& binder)
{
    TEdit::BindLayout(binder);
    link_.BindLayout(binder);
}

void TDBEdit::showField()
{
    if (link_.IsModified()) return;
    TField* f = link_.Field();
    QString shown;
    if (f) Guarded([&] { shown = hasFocus() && link_.CanModify() ? f->Text() : f->DisplayText(); });
    setReadOnly(!link_.CanModify());
    if (shown == text()) return;
    setText(shown);
    // A text wider than the edit is read from its start, not from its end.
    if (!hasFocus()) setCursorPosition(0);
}

void TDBEdit::userEdited()
{
    const QString typed = text();
    const int cursor = cursorPosition();
    quiet_ = true;
    const bool stands = link_.UserChanged([&] {
        setText(typed);
        setCursorPosition(cursor);
    });
    quiet_ = false;
    // Refused: the text went back to the field's while OnChange was held.
    if (!stands) TEdit::Changed();
}

void TDBEdit::Changed()
{
    if (!quiet_) TEdit::Changed();
}

void TDBEdit::keyPressEvent(QKeyEvent* e)
{
    // Escape takes back a pending change; with none it is the form's.
    if (e->key() == Qt::Key_Escape && link_.IsModified()) {
        link_.Reset();
        selectAll();
        return;
    }
    TEdit::keyPressEvent(e);
}

void TDBEdit::focusInEvent(QFocusEvent* e)
{
    TEdit::focusInEvent(e);
    // A click places the cursor and Tab selects the text; any other way in
    // goes on typing at the end, where the text was read from its start.
    const Qt::FocusReason r = e->reason();
    if (r != Qt::MouseFocusReason && r != Qt::TabFocusReason && r != Qt::BacktabFocusReason) end(false);
    showField();
}

void TDBEdit::focusOutEvent(QFocusEvent* e)
{
    link_.Commit();
    TEdit::focusOutEvent(e);
    showField();
}
