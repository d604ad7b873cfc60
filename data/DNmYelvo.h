#pragma once
// The billing-parameter data module.
#include "classlib/DataModule.h"

class TDtmNmYelvo : public TDataModule {
    Q_OBJECT
public:
    explicit TDtmNmYelvo(TComponent* owner = nullptr);
};

extern TDtmNmYelvo* DtmNmYelvo;
