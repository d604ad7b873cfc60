#pragma once
// The dataset log of a maintenance screen, placed on the screen's master
// dataset.
#include "classlib/ComponentRef.h"
#include "classlib/DataSet.h"

class TZDatasetLog : public TComponent {
public:
    explicit TZDatasetLog(TComponent* owner = nullptr) : TComponent(owner) {}

    TDataSet* DataSet() const { return dataSet_.get(); }
    void SetDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }

private:
    ComponentRef<TDataSet> dataSet_;
};
