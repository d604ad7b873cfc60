/*
 * Creates the server instance through the registry on first use and drops it on Close; Server
 * opens on demand.
 */
#include "RemoteConnection.h"
#include "RemoteMessages.h"
#include "rtl/Exceptions.h"

RemoteConnection::~RemoteConnection() = default;

void RemoteConnection::Open()
{
    if (server_) return;
    BeforeConnect();
    struct Done {
        RemoteConnection& c;
        ~Done() { c.AfterConnect(); }
    } done{*this};
    // Checked after the guard exists, so AfterConnect runs for a missing name too; if
    // BeforeConnect throws, it does not run.
    if (serverName_.trimmed().isEmpty())
        throw EDatabaseError(RemoteMessages::NoAppServerName());
    try {
        server_ = AppServerRegistry::Create(serverName_, connection_);
    } catch (const Exception& e) {
        throw EDatabaseError(RemoteMessages::CannotConnect(serverName_, e.Message()));
    }
}

void RemoteConnection::Close()
{
    server_.reset();
}

AppServer& RemoteConnection::Server()
{
    Open();
    return *server_;
}
