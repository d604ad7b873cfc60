/*
 * Turns the names and settings that a layout left on a form's objects into owners, component
 * names, references and event handlers. BindLayout makes two passes: the first names and owns the
 * components and wraps named actions, the second gives each bindable object a LayoutBinder of its
 * own. The binder records which settings were asked for, so an event name left over can be
 * reported.
 */
#include "LayoutBinder.h"
#include "Application.h"
#include "DbMessages.h"
#include "MainMenu.h"
#include "rtl/Text.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

LayoutBinder::LayoutBinder(QObject* root, QObject* object)
    : root_(root), rootComponent_(dynamic_cast<TComponent*>(root)), object_(object)
{
}

QVariant LayoutBinder::Setting(const char* name)
{
    // Recorded even when the layout gave no value: asking for a name is what marks it as taken.
    used_.insert(QByteArray(name));
    return object_->property(name);
}

QStringList LayoutBinder::UnusedEvents() const
{
    QStringList unused;
    for (const QByteArray& n : object_->dynamicPropertyNames())
        if (n.startsWith("On") && !used_.contains(n)) unused.append(QString::fromLatin1(n));
    return unused;
}

TComponent* LayoutBinder::findInRoot(const QString& name) const
{
    TComponent* c = rootComponent_ ? rootComponent_->FindComponent(name) : nullptr;
    if (!c)
        throw Exception(DbMessages::ComponentNotFoundIn(name, root_->objectName()));
    return c;
}

void LayoutBinder::checkPath(const QString& path, const TComponent* bound) const
{
    // For "Main.Query1" only "Main" is looked up. If that root does not exist yet, the unbound
    // path is accepted; if it does, the component is missing and this raises.
    if (bound || !Application) return;
    if (Application->FindRoot(path.section(u'.', 0, 0)))
        throw Exception(DbMessages::ComponentNotFound(path));
}

void LayoutBinder::wrongKind(const QString& path, const char* setting) const
{
    throw Exception(DbMessages::ComponentOfWrongKind(path, QString::fromLatin1(setting), object_->objectName()));
}

namespace {

void own(TComponent* form, TComponent* c, const QString& name)
{
    if (!c->Owner()) form->InsertComponent(c);
    if (!name.isEmpty() && c->Name() != name) c->SetName(name);
}

void bindOne(QWidget* form, QObject* object, TLayoutBindable* bindable)
{
    LayoutBinder binder(form, object);
    if (auto* c = dynamic_cast<TComponent*>(bindable))
        if (const QVariant tag = binder.Setting("Tag"); tag.isValid()) c->SetTag(tag.toInt());
    bindable->BindLayout(binder);
    // Checked only after the component has asked for its events, otherwise those it is about to
    // bind would count as unknown.
    if (const QStringList unused = binder.UnusedEvents(); !unused.isEmpty())
        throw Exception(DbMessages::EventNotFound(object->objectName(), unused.first()));
}

}  // namespace

void BindLayout(QWidget* form)
{
    auto* root = dynamic_cast<TComponent*>(form);
    if (!root) throw EInvalidCast(DbMessages::NotAComponent(form->objectName()));
    if (root->Name().isEmpty()) root->SetName(form->objectName());

    // Names and owners first, so that references between controls resolve.
    QList<std::pair<QObject*, TLayoutBindable*>> bindables;
    for (QObject* o : form->findChildren<QObject*>()) {
        if (auto* c = dynamic_cast<TComponent*>(o)) {
            own(root, c, o->objectName());
            if (auto* b = dynamic_cast<TLayoutBindable*>(o)) bindables.append({o, b});
            continue;
        }
        // Menu entries are Qt actions; each named one becomes a menu item.
        QAction* action = qobject_cast<QAction*>(o);
        QString name = o->objectName();
        // A QMenu is represented by its menuAction but named after the menu itself. Of() keeps an
        // action that already has an item from getting a second one.
        if (auto* menu = qobject_cast<QMenu*>(o)) action = menu->menuAction();
        if (!action || name.isEmpty() || TMenuItem::Of(action)) continue;
        auto* item = new TMenuItem(action, root);
        own(root, item, name);
        bindables.append({o, item});
    }
    for (auto [object, bindable] : bindables) bindOne(form, object, bindable);
    // findChildren does not return the form itself, so it is bound separately, after its children.
    if (auto* b = dynamic_cast<TLayoutBindable*>(form)) bindOne(form, form, b);
}
