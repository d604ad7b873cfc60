#pragma once
// The application server as its clients see it: named providers that return
// data packets for query texts and apply change logs to their main table.
// Servers register a factory under their class name; a remote connection finds
// it there by name.
#include "ConnectionParams.h"
#include "DataPacket.h"
#include "Delta.h"
#include "classlib/Params.h"
#include <functional>
#include <memory>
#include <vector>

enum class ApplyStatus {
    Applied,   // every row of the batch is stored
    Conflict,  // a row was changed or deleted by someone else since it was read
    Refused,   // the batch itself is wrong: a duplicate key, a value that does not fit
    Failed,    // the database refused a statement
};

struct ApplyResult {
    ApplyStatus Status = ApplyStatus::Applied;
    int ErrorRow = -1;      // the delta row that stopped the batch
    QString Message;        // names the table and the row's key
    // When applied: per delta row the row as now stored, in delta column order,
    // for the client's new original values (empty for a deleted row).
    std::vector<std::vector<Variant>> Stored;

    bool Ok() const { return Status == ApplyStatus::Applied; }
};

class AppServer {
public:
    virtual ~AppServer();
    // Runs the query text with the parameters on the provider; EDatabaseError
    // for an unknown provider, a text that is not one SELECT, a missing
    // parameter or a database error.
    virtual DataPacket GetRecords(const QString& provider, const QString& commandText, const TParams& params) = 0;
    // Applies the change log to the provider's main table in one transaction:
    // all of it or, with the reason in the result, nothing. EDatabaseError for
    // an unknown provider, one that applies nothing, or a main table that is not
    // the provider's (an empty one means the provider's).
    virtual ApplyResult ApplyUpdates(const QString& provider, const Delta& delta, const QString& mainTable) = 0;
};

using AppServerFactory = std::function<std::unique_ptr<AppServer>(const ConnectionParams&)>;

class AppServerRegistry {
public:
    // Registering a name again replaces its factory.
    static void Register(const QString& className, AppServerFactory factory);
    // A new server instance on the given database; EDatabaseError when no
    // server is registered under the name, or from the factory.
    static std::unique_ptr<AppServer> Create(const QString& className, const ConnectionParams& params);
};
