#pragma once
// A dataset on a named provider of a remote application server: opening sends
// the command text and the parameter values and loads the returned packet;
// posted rows stay in the change log until ApplyUpdates sends them, all or
// nothing. A refused or conflicting batch raises EDatabaseError with the
// server's message and keeps the log, so nothing is lost.
#include "RemoteServer.h"
#include "classlib/ComponentRef.h"
#include "classlib/MemDataSet.h"

class TClientDataSet : public TMemDataSet {
public:
    explicit TClientDataSet(TComponent* owner = nullptr);
    ~TClientDataSet() override;

    const QString& ProviderName() const { return providerName_; }
    void SetProviderName(const QString& name) { providerName_ = name; }
    TRemoteServer* RemoteServer() const { return remoteServer_.get(); }
    void SetRemoteServer(TRemoteServer* server) { remoteServer_ = server; }
    // "Root.Component": bound when that root has been created.
    void SetRemoteServerName(const QString& path) { remoteServer_.setPath(path); }
    const QString& CommandText() const { return commandText_; }
    virtual void SetCommandText(const QString& text) { commandText_ = text; }

    // Sends the change log to the provider, to its own main table unless
    // UpdateTableName names one; a pending edit is posted first.
    void ApplyUpdates();

protected:
    // Sends these changes as one batch; the rows as the server stored them
    // come back in the same order (an empty row for a delete). A refusal or a
    // conflict raises EDatabaseError with the server's message and nothing is applied.
    // The rows of `changes` travel in the batch and are back in it however the send ends.
    std::vector<std::vector<Variant>> SendChanges(std::vector<TChange>& changes);
    std::vector<std::vector<Variant>> SendChanges(std::vector<TChange>&& changes) { return SendChanges(changes); }

    void FetchData() override;
    // Refused while the change log holds rows: re-reading would drop them.
    void InternalRefresh() override;
    // The table ApplyUpdates names to the provider; empty: the provider's own.
    virtual QString UpdateTableName() const { return {}; }

private:
    // The server of the connection, connecting it when closed; EDatabaseError
    // naming the dataset when there is no connection or it cannot open.
    AppServer& server();
    void load(DataPacket packet);

    QString providerName_;
    QString commandText_;
    ComponentRef<TRemoteServer> remoteServer_;
};
