#pragma once
// Named components with an owner. The owner frees what it owns; that is separate
// from Qt's widget parenting, which only decides where a widget is drawn.
#include <QList>
#include <QString>
#include <functional>

class TComponent;
class ComponentRefBase;

// The sender-only event of every component.
using TNotifyEvent = std::function<void(TComponent* sender)>;

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent();

    const QString& Name() const { return name_; }
    virtual void SetName(const QString& name);
    TComponent* Owner() const { return owner_; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Takes c over from its present owner, if any: for components made before
    // their owner was known, as a layout's controls are.
    void InsertComponent(TComponent* c);

    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    // Owned component by name, ignoring the case of a-z; null when there is none.
    TComponent* FindComponent(const QString& name) const;
    template <class T> T* Find(const QString& name) const { return dynamic_cast<T*>(FindComponent(name)); }

    // Runs after the whole tree of a root has been created, before its creation handlers.
    virtual void Loaded();
    // Runs the creation handlers of a root once it is loaded (forms, data modules).
    virtual void DoCreate();

protected:
    // Frees the owned components now (a derived destructor may need them gone first).
    void DestroyComponents();

private:
    friend class ComponentRefBase;
    void insertComponent(TComponent* c);
    void removeComponent(TComponent* c);

    QString name_;
    TComponent* owner_ = nullptr;
    int tag_ = 0;
    QList<TComponent*> components_;
    QList<ComponentRefBase*> watchers_;
};
