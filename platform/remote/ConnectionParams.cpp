/*
 * Builds the text that names a connection in messages, with an empty protocol shown as sqlite.
 */
#include "ConnectionParams.h"
#include "RemoteMessages.h"

QString ConnectionParams::Describe() const
{
    return RemoteMessages::DatabaseDescription(Alias, Server, Protocol.isEmpty() ? QStringLiteral("sqlite") : Protocol,
                                               User);
}
