#pragma once
// The client's connection to an application server: names the server
// (ServerName, the class name it is registered under; ServerGUID) and the
// database the server works on, and holds the server instance while connected.
#include "AppServer.h"
#include <memory>

class RemoteConnection {
public:
    RemoteConnection() = default;
    RemoteConnection(const RemoteConnection&) = delete;
    RemoteConnection& operator=(const RemoteConnection&) = delete;
    virtual ~RemoteConnection();

    const QString& ServerGUID() const { return serverGuid_; }
    void SetServerGUID(const QString& guid) { serverGuid_ = guid; }
    const QString& ServerName() const { return serverName_; }
    void SetServerName(const QString& name) { serverName_ = name; }

    // Taken at the next Open.
    const ConnectionParams& Connection() const { return connection_; }
    void SetConnection(const ConnectionParams& params) { connection_ = params; }

    // Asks the factory registered under ServerName for a server instance on the
    // connection's database. EDatabaseError naming server and database (never
    // the password) when there is no such server or the database cannot be
    // opened; the connection then stays closed. Opening an open connection does
    // nothing. BeforeConnect runs first and AfterConnect after the attempt,
    // whether it succeeded or not.
    void Open();
    void Close();
    bool Connected() const { return server_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }

    // The server instance, connecting first when closed.
    AppServer& Server();

protected:
    // A connection that takes its parameters from elsewhere sets them here and
    // forgets what it must not keep (a password) in AfterConnect.
    virtual void BeforeConnect() {}
    virtual void AfterConnect() {}

private:
    QString serverGuid_;
    QString serverName_;
    ConnectionParams connection_;
    std::unique_ptr<AppServer> server_;
};
