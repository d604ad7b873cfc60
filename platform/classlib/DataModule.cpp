#include "DataModule.h"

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
    if (OnCreate) OnCreate(this);
}
