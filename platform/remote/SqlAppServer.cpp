/*
 * Serves the reads and writes of named providers over one database connection. Both calls resolve
 * the provider first and reopen a lost connection before they work. Reads then go to RunSelect and
 * are repeated once if the connection breaks; writes go to ApplyDelta a single time.
 */
#include "SqlAppServer.h"
#include "RemoteMessages.h"
#include "SqlProvider.h"
#include "SqlResolver.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

SqlAppServer::SqlAppServer(std::unique_ptr<Database> db, const Schema& schema, const QVector<ProviderDef>& providers)
    : db_(std::move(db)), schema_(schema), providers_(providers)
{
    for (qsizetype i = 0; i < providers_.size(); ++i) {
        // Stops at the first pair found. Two identical names set the flag too, which only sends
        // lookups to the scan.
        for (qsizetype j = 0; j < i && !caseTwins_; ++j)
            caseTwins_ = SameText(providers_[i].Name, providers_[j].Name);
        if (!exact_.contains(providers_[i].Name)) exact_.insert(providers_[i].Name, i);
    }
}

const ProviderDef& SqlAppServer::provider(const QString& name) const
{
    // Clients name a provider as the catalogue spells it: an exact match is
    // found at once, and it is the first match ignoring case unless two names
    // differ by case only.
    if (!caseTwins_)
        if (const auto it = exact_.constFind(name); it != exact_.constEnd()) return providers_[*it];
    // With "abc" and "ABC" in this order, a request for "ABC" gets "abc", the first match.
    for (const ProviderDef& p : providers_)
        if (SameText(p.Name, name)) return p;
    throw EDatabaseError(RemoteMessages::NoProvider(name));
}

DataPacket SqlAppServer::GetRecords(const QString& providerName, const QString& commandText, const TParams& params)
{
    const ProviderDef& p = provider(providerName);
    try {
        if (db_->Lost()) db_->Reopen();
        try {
            return RunSelect(*db_, schema_, commandText, params);
        } catch (const EConnectionLost&) {
            // A read changes nothing, so after a lost connection it runs once more.
            db_->Reopen();
            // A second loss is not retried, because an exception thrown inside a handler leaves
            // the inner try.
            return RunSelect(*db_, schema_, commandText, params);
        }
    } catch (EDatabaseError& e) {
        e.AddContext(RemoteMessages::ProviderContext(p.Name));
        throw;
    }
}

ApplyResult SqlAppServer::ApplyUpdates(const QString& providerName, const Delta& delta, const QString& mainTable)
{
    const ProviderDef& p = provider(providerName);
    if (p.MainTable.isEmpty())
        throw EDatabaseError(RemoteMessages::ProviderReadOnly(p.Name));
    // An empty mainTable skips this check, and the provider's own table is used.
    if (!mainTable.isEmpty() && !SameText(mainTable, p.MainTable))
        throw EDatabaseError(RemoteMessages::ProviderOtherTable(p.Name, p.MainTable, mainTable));
    const TableDef* table = schema_.FindTable(p.MainTable);
    if (!table)
        throw EDatabaseError(RemoteMessages::ProviderTableNotInSchema(p.MainTable, p.Name));
    if (db_->Lost()) {
        try {
            db_->Reopen();
        } catch (const EDatabaseError& e) {
            // Nothing has been written yet, so the failure can be returned as a result that says
            // nothing was saved.
            return ApplyResult{ApplyStatus::Failed, 0, RemoteMessages::NothingSaved(e.Message()), {}};
        }
    }
    // Unlike a read, this is not repeated after a lost connection: the commit may already have
    // taken effect.
    return ApplyDelta(*db_, *table, delta);
}
