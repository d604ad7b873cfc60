/*
 * Ties a combo box to a field through the data link, whose callbacks show the field's text and
 * write the combo's text back. Picks and typing pass through UserChanged first; the base class
 * handles them only when that returns true.
 */
#include "DBComboBox.h"

#include <QLineEdit>

TDBComboBox::TDBComboBox(QWidget* parent) : TComboBox(parent)
{
    link_.OnDataChange = [this] { showField(); };
    link_.OnUpdateData = [this] { link_.Field()->SetText(Text()); };
}

void TDBComboBox::BindLayout(LayoutBinder& binder)
{
    TComboBox::BindLayout(binder);
    link_.BindLayout(binder);
}

void TDBComboBox::showField()
{
    QString text;
    if (TField* f = link_.Field()) Guarded([&] { text = f->Text(); });
    showText(text);
}

void TDBComboBox::showText(const QString& text)
{
    // Showing a value must not be signalled as a change. In a list that is not editable, text
    // matching no item gives index -1, which clears the selection.
    const QSignalBlocker quiet(this);
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text, Qt::MatchFixedString));
}

void TDBComboBox::ItemPicked(int index)
{
    // Taken before UserChanged, whose callback needs it to show the pick again.
    const QString picked = itemText(index);
    if (!link_.UserChanged([&] { showText(picked); })) return;
    TComboBox::ItemPicked(index);
}

void TDBComboBox::TextTyped()
{
    const QString typed = Text();
    const int cursor = lineEdit() ? lineEdit()->cursorPosition() : 0;
    if (!link_.UserChanged([&] {
            showText(typed);
            if (lineEdit()) lineEdit()->setCursorPosition(cursor);
        }))
        return;
    TComboBox::TextTyped();
}

void TDBComboBox::focusOutEvent(QFocusEvent* e)
{
    link_.Commit();
    TComboBox::focusOutEvent(e);
}
