#pragma once
// The suite's general data module: created first and freed last by a module's
// load and unload, through the one reference that every user of the package shares.
#include "classlib/DataModule.h"

class TDtmGnLibre : public TDataModule {
    Q_OBJECT
public:
    explicit TDtmGnLibre(TComponent* owner = nullptr);
};

extern TDtmGnLibre* DtmGnLibre;
