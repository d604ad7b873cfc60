#include "DataModule.h"
#include "Application.h"

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}

TDataModule::~TDataModule()
{
    if (OnDestroy) OnDestroy(this);
    // Owned datasets go before the QObject part, while handlers can still run.
    DestroyComponents();
}

void TDataModule::SetName(const QString& name)
{
    TComponent::SetName(name);
    setObjectName(name);
}

void TDataModule::DoCreate()
{
    // As with forms, a failing creation handler is shown and the module still exists.
    if (OnCreate) Guarded([this] { OnCreate(this); });
}
