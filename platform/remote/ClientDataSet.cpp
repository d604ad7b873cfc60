#include "ClientDataSet.h"
#include "RemoteMessages.h"
#include "classlib/Field.h"
#include "rtl/Exceptions.h"

TClientDataSet::TClientDataSet(TComponent* owner) : TMemDataSet(owner) {}

TClientDataSet::~TClientDataSet() = default;

AppServer& TClientDataSet::server()
{
    TRemoteServer* connection = RemoteServer();
    if (!connection) {
        if (remoteServer_.isPending())
            throw EDatabaseError(RemoteMessages::RemoteServerPending(Name(), remoteServer_.path()));
        throw EDatabaseError(RemoteMessages::NoRemoteServer(Name()));
    }
    try {
        return connection->Server();
    } catch (EDatabaseError& e) {
        e.AddContext(Name());
        throw;
    }
}

void TClientDataSet::load(DataPacket packet)
{
    SetStoreData(packet.Columns, std::move(packet.Rows));
}

void TClientDataSet::FetchData()
{
    AppServer& s = server();
    // Opening reads every row afresh: the rows of the last opening go first,
    // so that the new ones take their place in the heap. A refresh keeps them
    // until the new ones have come.
    if (!Active()) SetStoreData(Columns(), {});
    load(s.GetRecords(providerName_, CommandText(), Params()));
}

void TClientDataSet::InternalRefresh()
{
    if (ChangeCount() > 0)
        throw EDatabaseError(RemoteMessages::ChangesBeforeRefresh(Name(), ChangeCount()));
    FetchData();
}

std::vector<std::vector<Variant>> TClientDataSet::SendChanges(const std::vector<TChange>& changes)
{
    // Every column goes with the flags of its data field; a column without one
    // keeps the default flags, as a field made for it would have.
    Delta delta;
    for (const TColumnDef& c : Columns()) {
        const TField* f = FindField(c.Name);
        const ProviderFlags flags = f && f->FieldKind() == TFieldKind::Data ? f->ProviderFlags() : kDefaultProviderFlags;
        delta.Columns.append(DeltaColumn{c, flags});
    }
    for (const TChange& ch : changes) {
        switch (ch.Kind) {
        case TUpdateKind::Insert: delta.AddInsert(ch.Current); break;
        case TUpdateKind::Modify: delta.AddModify(ch.Original, ch.Current); break;
        case TUpdateKind::Delete: delta.AddDelete(ch.Original); break;
        }
    }
    ApplyResult result = server().ApplyUpdates(providerName_, delta, UpdateTableName());
    if (!result.Ok()) throw EDatabaseError(result.Message);
    return std::move(result.Stored);
}

void TClientDataSet::ApplyUpdates()
{
    if (Active()) CheckBrowseMode();
    if (ChangeCount() == 0) return;
    const std::vector<TChange> changes = ChangeLog();
    std::vector<std::vector<Variant>> stored = SendChanges(changes);

    // The rows as stored become both the values shown and the original ones, so
    // that saving the same row again compares with what the database holds.
    for (size_t i = 0; i < changes.size(); ++i) {
        const TChange& ch = changes[i];
        if (ch.Kind != TUpdateKind::Delete && i < stored.size() && stored[i].size() == ch.Current.size())
            TMemDataSet::StoreUpdate(ch.Row, std::move(stored[i]));
        MergeChange(ch.Row);
    }
    StoreChanged();
}
