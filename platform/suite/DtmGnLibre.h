#pragma once
// The suite's general data module: created first and freed last by a module's
// load and unload, through the one reference that every user of the package shares.
#include "classlib/DataModule.h"
#include "rtl/Variant.h"

#include <QList>

class TClientDataSet;

class TDtmGnLibre : public TDataModule {
    Q_OBJECT
public:
    explicit TDtmGnLibre(TComponent* owner = nullptr);

    // Closes the dataset, binds the values by position to its declared
    // parameters (the first value to the first parameter), and opens it again on
    // a fresh query. More values than parameters is an EDatabaseError and leaves
    // the dataset as it was; errors of the application server propagate.
    void ReConsultar(TClientDataSet* dataSet, const QList<Variant>& values);
};

extern TDtmGnLibre* DtmGnLibre;
