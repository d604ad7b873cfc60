#include "ConnectionParams.h"

QString ConnectionParams::Describe() const
{
    QString s = QStringLiteral("base de datos '%1'").arg(Alias);
    if (!Server.isEmpty()) s += QStringLiteral(" en el servidor '%1'").arg(Server);
    s += QStringLiteral(" (protocolo %1").arg(Protocol.isEmpty() ? QStringLiteral("sqlite") : Protocol);
    if (!User.isEmpty()) s += QStringLiteral(", usuario '%1'").arg(User);
    return s + u')';
}
