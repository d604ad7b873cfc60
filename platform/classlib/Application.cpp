/*
 * Keeps the list of live roots and resolves references written as dotted paths whose first part is
 * a root's name. A reference that cannot be bound yet waits in pending_ and is tried again
 * whenever a root registers. Exceptions caught by Guarded end here as messages.
 */
#include "Application.h"
#include "ComponentRef.h"
#include "DbMessages.h"
#include "MessageService.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

TApplication* Application = nullptr;

namespace {
// Children come first, so a component's Loaded can count on those it owns being loaded.
void loadTree(TComponent* c)
{
    for (int i = 0; i < c->ComponentCount(); ++i) loadTree(c->Components(i));
    c->Loaded();
}
// "Captura.CdsTmp" gives "Captura"; a path without a dot is the root name itself.
QString rootOf(const QString& path)
{
    const int dot = int(path.indexOf(u'.'));
    return dot < 0 ? path : path.left(dot);
}
}  // namespace

TApplication::TApplication()
{
    SetName(QStringLiteral("Application"));
    Application = this;
}

TApplication::~TApplication()
{
    // Runs while roots_ and pending_ still exist, as dying components may still unregister from
    // them.
    DestroyComponents();
    pending_.clear();
    if (Application == this) Application = nullptr;
}

TComponent* TApplication::FindRoot(const QString& name) const
{
    for (TComponent* r : roots_)
        if (SameText(r->Name(), name)) return r;
    return nullptr;
}

void TApplication::registerRoot(TComponent* root)
{
    roots_.append(root);
    // Walks a copy, because bound references leave pending_ during the loop. One whose target is
    // still not found stays waiting.
    for (ComponentRefBase* ref : QList<ComponentRefBase*>(pending_)) {
        if (SameText(rootOf(ref->path()), root->Name())) {
            ref->bindFrom(root);
            if (ref->target()) pending_.removeOne(ref);
        }
    }
    loadTree(root);
}

void TApplication::unregisterRoot(TComponent* root) { roots_.removeOne(root); }

void TApplication::bindOrWait(ComponentRefBase* ref)
{
    // Dropped first, so a rebound reference is never listed twice.
    forgetPending(ref);
    if (ref->path().isEmpty()) return;
    if (TComponent* root = FindRoot(rootOf(ref->path()))) ref->bindFrom(root);
    if (!ref->target()) pending_.append(ref);
}

void TApplication::forgetPending(ComponentRefBase* ref) { pending_.removeOne(ref); }

void TApplication::HandleException(const std::exception& e)
{
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        messages().ShowException(ex->Message());
    else
        messages().ShowException(QString::fromUtf8(e.what()));
}

void TApplication::HandleException(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        HandleException(ex);
    } catch (...) {
        messages().ShowException(DbMessages::UnknownError());
    }
}
