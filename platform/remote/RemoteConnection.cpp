#include "RemoteConnection.h"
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
    if (serverName_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("La conexión remota no indica el nombre del servidor de aplicaciones."));
    try {
        server_ = AppServerRegistry::Create(serverName_, connection_);
    } catch (const Exception& e) {
        throw EDatabaseError(QStringLiteral("No se pudo conectar con el servidor de aplicaciones '%1': %2")
                                 .arg(serverName_, e.Message()));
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
