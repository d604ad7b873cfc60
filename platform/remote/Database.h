#pragma once
// One open database connection through Qt SQL (QSQLITE or QPSQL), under a
// connection name of its own, with its prepared statements kept per text.
#include "ConnectionParams.h"
#include "SqlDialect.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <map>

class Database {
public:
    // Opens the database; EDatabaseError naming database and server otherwise.
    explicit Database(const ConnectionParams& params);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    SqlDialect Dialect() const { return dialect_; }

    // The prepared statement of this text, prepared once and reused. The caller
    // binds, executes and finishes it before asking for another.
    QSqlQuery& Prepared(const QString& sql);
    // Executes the statement; EDatabaseError with the database's message.
    void Execute(QSqlQuery& query);
    // Runs a statement without parameters.
    void Execute(const QString& sql);

    // The database's message for a failed query, with the statement's context.
    [[noreturn]] void Fail(const QSqlQuery& query) const;

private:
    ConnectionParams params_;  // the password is not kept past opening
    SqlDialect dialect_;
    QString connectionName_;
    std::map<QString, QSqlQuery> prepared_;
};

// The resolver's transaction: rolled back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(Database& db);
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    ~WriteTransaction();
    void Commit();

private:
    Database& db_;
    bool open_ = true;
};

// Resets a statement when it goes out of scope so that it holds no locks.
class FinishGuard {
public:
    explicit FinishGuard(QSqlQuery& q) : q_(q) {}
    FinishGuard(const FinishGuard&) = delete;
    FinishGuard& operator=(const FinishGuard&) = delete;
    ~FinishGuard() { q_.finish(); }

private:
    QSqlQuery& q_;
};
