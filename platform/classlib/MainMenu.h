#pragma once
// The main menu of a form and its items. A layout describes the entries as Qt
// menus and actions; the binding step makes each named one a menu item.
#include "Control.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>

class TMainMenu : public TControl<QMenuBar> {
    Q_OBJECT
public:
    explicit TMainMenu(QWidget* parent = nullptr) : TControl<QMenuBar>(parent) {}
};

class TMenuItem : public TComponent, public TLayoutBindable {
public:
    TMenuItem(QAction* action, TComponent* owner);
    ~TMenuItem() override;

    // The item made for an action, or null.
    static TMenuItem* Of(const QAction* action);
    QAction* Action() const { return action_; }

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // As if the user chose the item.
    void Click();

    TNotifyEvent OnClick;

    void BindLayout(LayoutBinder& binder) override;

private:
    QPointer<QAction> action_;
    QMetaObject::Connection triggered_;
};
