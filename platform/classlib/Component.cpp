/*
 * Keeps two relations consistent as components come and go: a component stands in its owner's
 * list, a reference in its target's watcher list. Destroying a component frees what it owns,
 * empties the references to it, then leaves its owner. An emptied reference with a path is handed
 * back to the application for binding by name.
 */
#include "Component.h"
#include "Application.h"
#include "ComponentRef.h"
#include "rtl/Text.h"

TComponent::TComponent(TComponent* owner)
{
    if (owner) owner->insertComponent(this);
}

TComponent::~TComponent()
{
    // Comes first, because emptied references with a path ask the application for a root by name
    // and must not get this one.
    if (Application && owner_ == Application) Application->unregisterRoot(this);
    DestroyComponents();
    // Walks a copy, since onChanged handlers may retarget references and so alter the list.
    for (ComponentRefBase* w : QList<ComponentRefBase*>(watchers_)) w->targetDestroyed();
    watchers_.clear();
    if (owner_) owner_->removeComponent(this);
}

void TComponent::DestroyComponents()
{
    // Last created first, as their creation may depend on the earlier ones.
    while (!components_.isEmpty()) delete components_.takeLast();
}

void TComponent::SetName(const QString& name) { name_ = name; }

TComponent* TComponent::FindComponent(const QString& name) const
{
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::Loaded() {}

void TComponent::DoCreate() {}

void TComponent::InsertComponent(TComponent* c)
{
    if (c->owner_ == this) return;
    if (c->owner_) c->owner_->removeComponent(c);
    insertComponent(c);
}

void TComponent::insertComponent(TComponent* c)
{
    c->owner_ = this;
    components_.append(c);
}

void TComponent::removeComponent(TComponent* c)
{
    components_.removeOne(c);
    c->owner_ = nullptr;
}

ComponentRefBase::~ComponentRefBase()
{
    if (target_) target_->watchers_.removeOne(this);
    if (Application) Application->forgetPending(this);
}

void ComponentRefBase::setTarget(TComponent* c)
{
    if (c == target_) return;
    if (target_) target_->watchers_.removeOne(this);
    target_ = c;
    if (target_) target_->watchers_.append(this);
    if (onChanged) onChanged();
}

void ComponentRefBase::targetDestroyed()
{
    target_ = nullptr;
    // A reference by name waits for the next root of that name.
    if (!path_.isEmpty() && Application) Application->bindOrWait(this);
    if (onChanged) onChanged();
}

void ComponentRefBase::setPath(const QString& path)
{
    path_ = path;
    setTarget(nullptr);
    if (Application) Application->bindOrWait(this);
}

void ComponentRefBase::bindFrom(TComponent* root)
{
    const int dot = int(path_.indexOf(u'.'));
    TComponent* c = root;
    // For "Main.Panel.Edit" this looks up Panel in root, then Edit in Panel; without a dot, root
    // itself is the target. A part not found leaves the target unchanged.
    if (dot >= 0) {
        for (const QString& part : path_.mid(dot + 1).split(u'.')) {
            c = c ? c->FindComponent(part) : nullptr;
        }
    }
    if (c) setTarget(c);
}
