#include "AppServer.h"
#include "RemoteMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <QHash>

AppServer::~AppServer() = default;

namespace {
// Class names are looked up without regard to case, as registered COM names are.
QHash<QString, AppServerFactory>& factories()
{
    static QHash<QString, AppServerFactory> map;
    return map;
}
}  // namespace

void AppServerRegistry::Register(const QString& className, AppServerFactory factory)
{
    factories().insert(UpperCase(className), std::move(factory));
}

std::unique_ptr<AppServer> AppServerRegistry::Create(const QString& className, const ConnectionParams& params)
{
    const auto it = factories().constFind(UpperCase(className));
    if (it == factories().constEnd())
        throw EDatabaseError(RemoteMessages::NoAppServer(className));
    return (*it)(params);
}
