#pragma once
// What a layout resource names is resolved here: a control's layout gives
// handler names, data bindings and settings as dynamic properties, and the
// binding step hands each component a binder to resolve its own.
#include "ComponentRef.h"
#include "HandlerBinding.h"
#include "rtl/Exceptions.h"

#include <QObject>
#include <QSet>
#include <QVariant>
#include <functional>

class LayoutBinder {
public:
    // `root` is the form whose handlers and components the layout names;
    // `object` is the component (widget or action) the layout set properties on.
    LayoutBinder(QObject* root, QObject* object);

    // The value the layout gave, or an invalid QVariant when it gave none.
    QVariant Setting(const char* name);

    // Binds `event` to the root's handler that the layout names; a layout that
    // gives an empty name removes the binding, one that gives none leaves it.
    template <class... Args>
    void Event(const char* name, std::function<void(Args...)>& event)
    {
        const QVariant v = Setting(name);
        if (!v.isValid()) return;
        const QString handler = v.toString();
        if (handler.isEmpty())
            event = nullptr;
        else
            event = HandlerByName<Args...>(root_, handler);
    }

    // A component the layout names: "Name" is owned by the root, "Root.Name"
    // lives in another root and may be bound later, when that root is created.
    template <class T>
    void Reference(const char* name, ComponentRef<T>& ref)
    {
        const QVariant v = Setting(name);
        if (!v.isValid()) return;
        const QString path = v.toString();
        if (path.contains(u'.')) {
            ref.setPath(path);
            checkPath(path, ref.target());
            if (ref.target() && !ref.get()) wrongKind(path, name);
            return;
        }
        TComponent* c = path.isEmpty() ? nullptr : findInRoot(path);
        ref.setTarget(c);
        if (c && !ref.get()) wrongKind(path, name);
    }

    // Dynamic properties named like events ("On...") that no Event() call took.
    QStringList UnusedEvents() const;

private:
    TComponent* findInRoot(const QString& name) const;
    // A root that exists already must hold the component the path names.
    void checkPath(const QString& path, const TComponent* bound) const;
    [[noreturn]] void wrongKind(const QString& path, const char* setting) const;

    QObject* root_;
    TComponent* rootComponent_;
    QObject* object_;
    QSet<QByteArray> used_;
};

// Implemented by every component that a layout can set up beyond its Qt properties.
class TLayoutBindable {
public:
    virtual ~TLayoutBindable() = default;
    virtual void BindLayout(LayoutBinder& binder) = 0;
};

// The one binding step, run once a form has been built from all its layouts:
// every component under `form` (widgets, actions, menus) gets its Name from
// its objectName and the form as owner, takes its `Tag`, and resolves the
// references and handler names its layout gives. Unknown handler names and
// components raise Exception naming them.
void BindLayout(QWidget* form);
