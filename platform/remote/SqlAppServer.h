#pragma once
// An application server on one SQL database: a catalogue of named providers,
// each running the query texts it receives and, when it has a main table,
// applying change logs to that table.
#include "AppServer.h"
#include "Database.h"
#include "Schema.h"
#include <QHash>
#include <memory>

struct ProviderDef {
    QString Name;
    QString MainTable;  // empty: the provider only reads
};

class SqlAppServer : public AppServer {
public:
    // The schema and the catalogue outlive the server (they are the server
    // class's own tables).
    SqlAppServer(std::unique_ptr<Database> db, const Schema& schema, const QVector<ProviderDef>& providers);

    DataPacket GetRecords(const QString& provider, const QString& commandText, const TParams& params) override;
    ApplyResult ApplyUpdates(const QString& provider, const Delta& delta, const QString& mainTable) override;

private:
    const ProviderDef& provider(const QString& name) const;

    std::unique_ptr<Database> db_;
    const Schema& schema_;
    const QVector<ProviderDef>& providers_;
    QHash<QString, qsizetype> exact_;  // each name to its first provider
    bool caseTwins_ = false;           // two providers' names differ only by case
};
