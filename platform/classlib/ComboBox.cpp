/*
 * Tells the user's changes from the program's and raises OnClick and OnChange for the user's: a
 * pick fires both, typing only OnChange. Items and index may be set in either order, since an
 * early index waits in pendingIndex_.
 */
#include "ComboBox.h"

#include <QLineEdit>

TComboBox::TComboBox(QWidget* parent) : TControl<QComboBox>(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) { ItemPicked(index); });
    // The line edit of an editable combo exists only from setEditable(true) on.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        // Qt marks the line edit modified only by user editing; resetting the mark keeps a later
        // change by code from counting as typing.
        if (lineEdit() && lineEdit()->isModified()) {
            lineEdit()->setModified(false);
            TextTyped();
        }
    });
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) items.append(itemText(i));
    return items;
}

void TComboBox::SetItems(const QStringList& items)
{
    const QSignalBlocker quiet(this);
    clear();
    addItems(items);
    // A waiting index of 2 selects the third of three items, but with only two items nothing is
    // selected. It is used once.
    setCurrentIndex(pendingIndex_ < count() ? pendingIndex_ : -1);
    pendingIndex_ = -1;
    ItemsChanged();
}

void TComboBox::AddItem(const QString& item)
{
    addItem(item);
    ItemsChanged();
}

void TComboBox::ClearItems()
{
    clear();
    ItemsChanged();
}

void TComboBox::SetItemIndex(int index)
{
    // A layout may give the index before the items.
    if (count() == 0 && index >= 0) {
        pendingIndex_ = index;
        return;
    }
    setCurrentIndex(index < count() ? index : -1);
}

void TComboBox::SetText(const QString& text)
{
    if (isEditable()) {
        setEditText(text);
        return;
    }
    // findText gives -1 for an unknown text, which clears the selection.
    setCurrentIndex(findText(text));
}

void TComboBox::ItemPicked(int)
{
    Fire(OnClick, this);
    Fire(OnChange, this);
}

void TComboBox::TextTyped() { Fire(OnChange, this); }

void TComboBox::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    binder.Event("OnClick", OnClick);
    binder.Event("OnChange", OnChange);
    binder.Event("OnKeyPress", OnKeyPress);
}

void TComboBox::keyPressEvent(QKeyEvent* e)
{
    DispatchKeyPress(this, OnKeyPress, e, [this](QKeyEvent* k) { QComboBox::keyPressEvent(k); });
}
