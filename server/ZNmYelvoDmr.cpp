/*
 * Builds the application server from its database, schema and providers, and registers that
 * factory; a new SQLite file gets its tables and demo rows before the server is made.
 */
#include "ZNmYelvoDmr.h"
#include "DemoData.h"
#include "ZNmYelvoProviders.h"
#include "ZNmYelvoSchema.h"
#include "rtl/Exceptions.h"

#include <QFile>
#include <QFileInfo>

namespace {

std::unique_ptr<AppServer> createServer(const ConnectionParams& params)
{
    const QFileInfo file(params.Alias);
    const bool newFile = !file.exists() || file.size() == 0;
    auto db = std::make_unique<Database>(params);
    // The alias of a server database is no file either and would look new, so the dialect is
    // tested too.
    const bool firstRun = db->Dialect() == SqlDialect::SQLite && newFile;
    if (firstRun) {
        try {
            CreateDemoDatabase(*db);
        } catch (const Exception&) {
            // Leave no half-made file behind: the next run tries again.
            db.reset();
            // The reset comes first because Windows refuses to remove a file that is still open.
            QFile::remove(params.Alias);
            throw;
        }
    }
    return std::make_unique<SqlAppServer>(std::move(db), ZNmYelvoSchema(), ZNmYelvoProviders());
}

}  // namespace

void RegisterZNmYelvoDmr()
{
    AppServerRegistry::Register(QString::fromLatin1(kZNmYelvoDmrClassName), createServer);
}
