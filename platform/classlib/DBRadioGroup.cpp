/*
 * Keeps the checked item, the value it stands for and the field behind the link in step. Values
 * from the link arrive through show, the user's picks through ItemPicked, and leaving the group
 * commits value_ to the field.
 */
#include "DBRadioGroup.h"

#include <QApplication>

TDBRadioGroup::TDBRadioGroup(QWidget* parent) : TRadioGroup(parent)
{
    link_.OnDataChange = [this] {
        QString v;
        if (TField* f = link_.Field()) Guarded([&] { v = f->Text(); });
        show(v);
    };
    link_.OnUpdateData = [this] { link_.Field()->SetText(value_); };
    // Focus moves between the group's buttons; the value is written once it leaves them all.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        // A null `to`, as when the application loses the focus, counts as leaving the group.
        if (from && isAncestorOf(from) && !(to && isAncestorOf(to))) link_.Commit();
    });
}

// The widget gives up the focus while it is destroyed, after the data link has gone.
TDBRadioGroup::~TDBRadioGroup() { disconnect(focusWatch_); }

void TDBRadioGroup::SetValues(const QStringList& values)
{
    values_ = values;
    // The value stays the same, so only the matching item is looked up again and OnChange is not
    // raised.
    show(value_);
}

QString TDBRadioGroup::valueOf(int index) const
{
    if (index < 0) return QString();
    return index < values_.size() ? values_[index] : Items().value(index);
}

void TDBRadioGroup::show(const QString& value)
{
    int index = -1;
    for (int i = 0; i < Items().size() && index < 0; ++i)
        if (valueOf(i) == value) index = i;
    // The first match wins. With values A and B and a field holding C, index stays -1 while value_
    // still becomes C.
    ShowIndex(index);
    if (value == value_) return;
    value_ = value;
    Fire(OnChange, this);
}

void TDBRadioGroup::ItemPicked(int index)
{
    const QString picked = valueOf(index);
    const bool stands = link_.UserChanged([this, index] { ShowIndex(index); });
    // A refused pick raises neither OnClick nor OnChange.
    if (!stands) return;
    ShowIndex(index);
    Fire(OnClick, this);
    if (picked != value_) {
        value_ = picked;
        Fire(OnChange, this);
    }
}

void TDBRadioGroup::BindLayout(LayoutBinder& binder)
{
    TRadioGroup::BindLayout(binder);
    binder.Event("OnChange", OnChange);
    link_.BindLayout(binder);
}
