/*
 * Wraps a QAction as a component that forwards caption, visibility, enabling and clicks to it and
 * fires OnClick when it triggers. A dynamic property on the action holds the item's address, so
 * Of() can find the item again.
 */
#include "MainMenu.h"

namespace {
constexpr const char* kItemProperty = "_TMenuItem";
}

TMenuItem::TMenuItem(QAction* action, TComponent* owner) : TComponent(owner), action_(action)
{
    action->setProperty(kItemProperty, QVariant::fromValue(quintptr(this)));
    triggered_ = QObject::connect(action, &QAction::triggered, [this] { Fire(OnClick, this); });
}

TMenuItem::~TMenuItem()
{
    // The connection's lambda captures this and has no context object, so an action that outlives
    // the item would otherwise call into a destroyed one.
    QObject::disconnect(triggered_);
    if (action_) action_->setProperty(kItemProperty, QVariant());
}

TMenuItem* TMenuItem::Of(const QAction* action)
{
    return reinterpret_cast<TMenuItem*>(action->property(kItemProperty).value<quintptr>());
}

QString TMenuItem::Caption() const { return action_ ? action_->text() : QString(); }
void TMenuItem::SetCaption(const QString& caption) { if (action_) action_->setText(caption); }
bool TMenuItem::Visible() const { return action_ && action_->isVisible(); }
void TMenuItem::SetVisible(bool visible) { if (action_) action_->setVisible(visible); }
bool TMenuItem::Enabled() const { return action_ && action_->isEnabled(); }
void TMenuItem::SetEnabled(bool enabled) { if (action_) action_->setEnabled(enabled); }
void TMenuItem::Click() { if (action_) action_->trigger(); }

void TMenuItem::BindLayout(LayoutBinder& binder) { binder.Event("OnClick", OnClick); }
