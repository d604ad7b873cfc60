#pragma once
// A strip of tabs over content that the form changes itself. OnChange reports
// a tab the user chose, not one set in code.
#include "Control.h"

#include <QTabBar>

class TTabControl : public TControl<QTabBar> {
    Q_OBJECT
    Q_PROPERTY(QStringList Tabs READ Tabs WRITE SetTabs)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE SetTabIndex)
public:
    explicit TTabControl(QWidget* parent = nullptr);

    QStringList Tabs() const;
    void SetTabs(const QStringList& tabs);
    int TabIndex() const { return currentIndex(); }
    void SetTabIndex(int index);

    TNotifyEvent OnChange;

    void BindLayout(LayoutBinder& binder) override;

private:
    bool inCode_ = false;
};
