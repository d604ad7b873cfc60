#pragma once
// A scratch database with the demo data and the billing-parameter server
// registered: on SQLite a file that does not exist yet (the server's first run
// makes it), on PostgreSQL an empty database that the demo filler fills.
#include "remote/TestDatabases.h"
#include "server/DemoData.h"
#include "server/ZNmYelvoDmr.h"

#include <memory>

inline std::unique_ptr<ScratchDatabase> NewDemoDatabase(Backend backend)
{
    auto scratch = std::make_unique<ScratchDatabase>(backend);
    if (backend == Backend::Postgres) {
        Database db(scratch->params());
        CreateDemoDatabase(db);
    }
    RegisterZNmYelvoDmr();
    return scratch;
}
