/*
 * Fills the connection parameters from the context values before connecting and blanks their
 * password afterwards; the next connection sets all of them again.
 */
#include "SDCOMConnection.h"
#include "ContextValues.h"
#include "rtl/Text.h"

SDCOMConnection::SDCOMConnection(TComponent* owner) : TRemoteServer(owner) {}

void SDCOMConnection::BeforeConnect()
{
    const QString protocol = Trim(gStProtocolo);
    // A blank protocol falls back to sqlite.
    SetConnection(ConnectionParams{protocol.isEmpty() ? QStringLiteral("sqlite") : protocol, gStAliasCnx, gStParSrv,
                                   gStParUsu, gStParPas});
}

void SDCOMConnection::AfterConnect()
{
    ConnectionParams params = Connection();
    params.Password.clear();
    SetConnection(params);
}
