#pragma once
// A non-visual root that holds datasets and other components; its handlers are
// published (slots or Q_INVOKABLE) so that layouts bind them by name.
#include "Component.h"
#include <QObject>

class TDataModule : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TDataModule(TComponent* owner = nullptr);
    ~TDataModule() override;
    void SetName(const QString& name) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    void DoCreate() override;
};
