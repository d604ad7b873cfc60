#pragma once
// A reference to a component that empties itself when the component is freed.
// It may name its target as "Root.Component" before that root exists; the
// application binds it when a root of that name is created.
#include "Component.h"

class ComponentRefBase {
public:
    ComponentRefBase() = default;
    ComponentRefBase(const ComponentRefBase&) = delete;
    ComponentRefBase& operator=(const ComponentRefBase&) = delete;
    virtual ~ComponentRefBase();

    TComponent* target() const { return target_; }
    void setTarget(TComponent* c);
    // "Root.Name" or "Root": bound at once when that root exists, else when it is created.
    void setPath(const QString& path);
    const QString& path() const { return path_; }
    bool isPending() const { return !path_.isEmpty() && !target_; }

    // Called whenever the target changes (bound, replaced or freed).
    std::function<void()> onChanged;

private:
    friend class TComponent;
    friend class TApplication;
    void targetDestroyed();
    void bindFrom(TComponent* root);

    TComponent* target_ = nullptr;
    QString path_;
};

template <class T>
class ComponentRef : public ComponentRefBase {
public:
    T* get() const { return dynamic_cast<T*>(target()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ComponentRef& operator=(T* c) { setTarget(c); return *this; }
};
