/*
 * Wraps Qt's tab bar, whose currentChanged also fires for changes made in code; inCode_ mutes
 * OnChange during those.
 */
#include "TabControl.h"

TTabControl::TTabControl(QWidget* parent) : TControl<QTabBar>(parent)
{
    setExpanding(false);
    setDrawBase(true);
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!inCode_) Fire(OnChange, this);
    });
}

QStringList TTabControl::Tabs() const
{
    QStringList tabs;
    for (int i = 0; i < count(); ++i) tabs.append(tabText(i));
    return tabs;
}

void TTabControl::SetTabs(const QStringList& tabs)
{
    inCode_ = true;
    while (count() > 0) removeTab(count() - 1);
    // Qt selects the first tab added to an empty bar, so TabIndex ends at 0, or -1 without tabs.
    for (const QString& t : tabs) addTab(t);
    inCode_ = false;
}

void TTabControl::SetTabIndex(int index)
{
    inCode_ = true;
    setCurrentIndex(index);
    inCode_ = false;
}

void TTabControl::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    binder.Event("OnChange", OnChange);
}
