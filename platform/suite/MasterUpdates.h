#pragma once
// Takes every post and delete of a maintenance screen's master client dataset
// to the application server at once. Its handlers run after the ones the
// dataset already has. When the server refuses or reports a conflict, the
// change is undone in the dataset and shown: a posted row is back in edit (an
// inserted one in insert) with the values the user posted, a deleted row is
// back in its place; nothing the user typed is lost.
#include "classlib/ComponentRef.h"
#include "remote/ClientDataSet.h"

class TMasterUpdates {
public:
    TMasterUpdates() = default;
    TMasterUpdates(const TMasterUpdates&) = delete;
    TMasterUpdates& operator=(const TMasterUpdates&) = delete;
    ~TMasterUpdates() { Detach(); }

    // A dataset that is no client dataset has no server to take changes to.
    void Attach(TDataSet* dataSet);
    // Gives the dataset back the handlers it had.
    void Detach();
    TClientDataSet* DataSet() const { return dataSet_.get(); }

private:
    void afterPost();
    void afterDelete();
    // The posted row back in edit, holding what the user posted.
    void reopenPosted();

    ComponentRef<TClientDataSet> dataSet_;
    TDataSetNotifyEvent ownAfterPost_, ownBeforeDelete_, ownAfterDelete_;
    int deletedRecNo_ = 0;
};
