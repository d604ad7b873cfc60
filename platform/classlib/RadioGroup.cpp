#include "RadioGroup.h"

#include <QGridLayout>

TRadioGroup::TRadioGroup(QWidget* parent) : TControl<QGroupBox>(parent), grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(6, 2, 6, 2);
    grid_->setVerticalSpacing(0);
    // The group stands in the tab order for its buttons (see focusButtons).
    setFocusPolicy(Qt::TabFocus);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    if (pendingIndex_ >= 0) index_ = pendingIndex_;
    pendingIndex_ = -1;
    if (index_ >= items_.size()) index_ = -1;
    rebuild();
}

void TRadioGroup::SetColumns(int columns)
{
    columns_ = qMax(1, columns);
    rebuild();
}

void TRadioGroup::SetItemIndex(int index)
{
    // A layout may give the index before the items.
    if (items_.isEmpty() && index >= 0) {
        pendingIndex_ = index;
        return;
    }
    ShowIndex(index);
}

void TRadioGroup::ShowIndex(int index)
{
    index_ = index >= 0 && index < items_.size() ? index : -1;
    for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(i == index_);
    focusButtons();
}

void TRadioGroup::focusButtons()
{
    // Tab enters the group at the selected button (the first when none is);
    // the others take the focus by click.
    QRadioButton* entry = buttons_.value(index_ >= 0 ? index_ : 0);
    for (QRadioButton* b : buttons_) b->setFocusPolicy(b == entry && tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
    setFocusProxy(entry);
}

void TRadioGroup::SetTabStop(bool stop)
{
    tabStop_ = stop;
    focusButtons();
}

void TRadioGroup::ItemPicked(int index)
{
    ShowIndex(index);
    Fire(OnClick, this);
}

void TRadioGroup::rebuild()
{
    setFocusProxy(nullptr);
    qDeleteAll(buttons_);
    buttons_.clear();
    // Items run down the first column, then down the next.
    const int perColumn = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        // The group decides what is checked, so a refused pick can leave it as it was.
        b->setAutoExclusive(false);
        b->setChecked(i == index_);
        connect(b, &QRadioButton::clicked, this, [this, i] {
            ItemPicked(i);
            ShowIndex(index_);
        });
        grid_->addWidget(b, i % perColumn, i / perColumn);
        // New widgets join the end of the focus chain; the buttons belong
        // where the group stands, so that the layout's tab order moves them with it.
        QWidget::setTabOrder(buttons_.isEmpty() ? static_cast<QWidget*>(this) : buttons_.last(), b);
        buttons_.append(b);
    }
    focusButtons();
}

void TRadioGroup::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    if (const QVariant v = binder.Setting("TabStop"); v.isValid()) SetTabStop(v.toBool());
    binder.Event("OnClick", OnClick);
}
