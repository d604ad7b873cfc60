#pragma once
// The application object: owner of every root (forms, data modules), holder of
// the current company code in its Tag, and the one place that shows exceptions.
#include "Component.h"
#include <exception>

class ComponentRefBase;

class TApplication : public TComponent {
public:
    // The host makes exactly one; it becomes the global `Application`.
    TApplication();
    ~TApplication() override;

    // Creates a root owned by the application. The reference is set before the
    // root's creation handlers run and is empty again if creation throws.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = nullptr;
        T* root = new T(this);
        reference = root;
        try {
            registerRoot(root);
            root->DoCreate();
        } catch (...) {
            reference = nullptr;
            delete root;
            throw;
        }
    }

    // A live root by name (case of a-z ignored), or null.
    TComponent* FindRoot(const QString& name) const;

    // Shows the message of an exception through the message service.
    void HandleException(const std::exception& e);
    void HandleException(std::exception_ptr e);

private:
    friend class ComponentRefBase;
    friend class TComponent;
    void registerRoot(TComponent* root);
    void unregisterRoot(TComponent* root);
    void bindOrWait(ComponentRefBase* ref);
    void forgetPending(ComponentRefBase* ref);

    QList<TComponent*> roots_;
    QList<ComponentRefBase*> pending_;
};

extern TApplication* Application;

// Runs f; an exception is handed to the application instead of leaving the
// caller. Every entry from a Qt signal or event into our code goes through it.
template <class F>
void Guarded(F&& f)
{
    try {
        f();
    } catch (...) {
        if (Application) Application->HandleException(std::current_exception());
    }
}
