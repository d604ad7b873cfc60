#include "ClientDataSet.h"
#include "RemoteMessages.h"
#include "classlib/Field.h"
#include "rtl/Exceptions.h"

#include <QScopeGuard>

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

std::vector<std::vector<Variant>> TClientDataSet::SendChanges(std::vector<TChange>& changes)
{
    // Every column goes with the flags of its data field; a column without one
    // keeps the default flags, as a field made for it would have.
    Delta delta;
    for (const TColumnDef& c : Columns()) {
        const TField* f = FindField(c.Name);
        const ProviderFlags flags = f && f->FieldKind() == TFieldKind::Data ? f->ProviderFlags() : kDefaultProviderFlags;
        delta.Columns.append(DeltaColumn{c, flags});
    }
    // The rows move into the delta and back, not copied either way.
    const auto giveBack = qScopeGuard([&] {
        for (qsizetype i = 0; i < delta.Rows.size(); ++i) {
            changes[size_t(i)].Original = std::move(delta.Rows[i].Original);
            changes[size_t(i)].Current = std::move(delta.Rows[i].Current);
        }
    });
    for (TChange& ch : changes) {
        // Checked before the row moves, so that a row that does not fit stays where it was.
        if (ch.Kind != TUpdateKind::Insert) delta.CheckWidth(ch.Original);
        if (ch.Kind != TUpdateKind::Delete) delta.CheckWidth(ch.Current);
        switch (ch.Kind) {
        case TUpdateKind::Insert: delta.AddInsert(std::move(ch.Current)); break;
        case TUpdateKind::Modify: delta.AddModify(std::move(ch.Original), std::move(ch.Current)); break;
        case TUpdateKind::Delete: delta.AddDelete(std::move(ch.Original)); break;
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
    // The log's originals go with the save; a refused or failed one gives them back.
    std::vector<TChange> changes = TakeChangeLog();
    std::vector<std::vector<Variant>> stored;
    try {
        stored = SendChanges(changes);
    } catch (...) {
        RestoreChangeLog(changes);
        throw;
    }

    // The rows as stored become both the values shown and the original ones, so
    // that saving the same row again compares with what the database holds.
    const size_t width = size_t(Columns().size());
    for (size_t i = 0; i < changes.size(); ++i) {
        const TChange& ch = changes[i];
        if (ch.Kind != TUpdateKind::Delete && i < stored.size() && stored[i].size() == width)
            TMemDataSet::StoreUpdate(ch.Row, std::move(stored[i]));
        MergeChange(ch.Row);
    }
    StoreChanged();
}
