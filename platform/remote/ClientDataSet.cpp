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
    QList<TColumnDef> columns;
    columns.reserve(packet.ColumnCount());
    for (const PacketColumn& c : packet.Columns) columns.append(TColumnDef{c.Name, c.Type, c.Size});
    std::vector<std::vector<Variant>> rows;
    rows.reserve(size_t(packet.RowCount()));
    // Each packet row is released as soon as its values are moved out, so the
    // next row takes its place in the heap instead of leaving a hole.
    for (QVector<Variant>& r : packet.Rows) {
        rows.emplace_back(std::make_move_iterator(r.begin()), std::make_move_iterator(r.end()));
        r = QVector<Variant>();
    }
    SetStoreData(columns, std::move(rows));
}

void TClientDataSet::FetchData()
{
    AppServer& s = server();
    load(s.GetRecords(providerName_, CommandText(), Params()));
}

void TClientDataSet::InternalRefresh()
{
    if (ChangeCount() > 0)
        throw EDatabaseError(RemoteMessages::ChangesBeforeRefresh(Name(), ChangeCount()));
    FetchData();
}

QVector<QVector<Variant>> TClientDataSet::SendChanges(const std::vector<TChange>& changes)
{
    // Every column goes with the flags of its data field; a column without one
    // keeps the default flags, as a field made for it would have.
    Delta delta;
    for (const TColumnDef& c : Columns()) {
        const TField* f = FindField(c.Name);
        const ProviderFlags flags = f && f->FieldKind() == TFieldKind::Data ? f->ProviderFlags() : kDefaultProviderFlags;
        delta.Columns.append(DeltaColumn{c.Name, c.Type, c.Size, flags});
    }
    const auto values = [](const std::vector<Variant>& v) { return QVector<Variant>(v.begin(), v.end()); };
    for (const TChange& ch : changes) {
        switch (ch.Kind) {
        case TUpdateKind::Insert: delta.AddInsert(values(ch.Current)); break;
        case TUpdateKind::Modify: delta.AddModify(values(ch.Original), values(ch.Current)); break;
        case TUpdateKind::Delete: delta.AddDelete(values(ch.Original)); break;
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
    const QVector<QVector<Variant>> stored = SendChanges(changes);

    // The rows as stored become both the values shown and the original ones, so
    // that saving the same row again compares with what the database holds.
    for (size_t i = 0; i < changes.size(); ++i) {
        const TChange& ch = changes[i];
        if (ch.Kind != TUpdateKind::Delete && qsizetype(i) < stored.size() &&
            stored[qsizetype(i)].size() == qsizetype(ch.Current.size())) {
            const QVector<Variant>& row = stored[qsizetype(i)];
            TMemDataSet::StoreUpdate(ch.Row, std::vector<Variant>(row.begin(), row.end()));
        }
        MergeChange(ch.Row);
    }
    StoreChanged();
}
