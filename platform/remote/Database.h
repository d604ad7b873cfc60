#pragma once
// One open database connection through Qt SQL (QSQLITE or QPSQL), under a
// connection name of its own, with its prepared statements kept per text.
//
// Every connect sets what the module relies on: on PostgreSQL standard
// conforming strings, the statement and lock timeouts; on SQLite the lock
// timeout, LIKE that tells capitals from small letters and upper() for every
// letter, both as on PostgreSQL.
#include "ConnectionParams.h"
#include "SqlDialect.h"
#include "rtl/Exceptions.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

// The connection to the database server was lost; Database::Reopen may bring it back.
class EConnectionLost : public EDatabaseError { public: using EDatabaseError::EDatabaseError; };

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

    // The database's message for a failed query, with the statement's context:
    // EConnectionLost when the server is gone, a timeout or a lock wait named
    // as such, and never an empty reason; what the server said and the
    // statement stay apart in the error.
    [[noreturn]] void Fail(const QSqlQuery& query);

    // Whether the last failure lost the connection.
    bool Lost() const { return lost_; }
    // Opens the connection again (the prepared statements go with the old one).
    void Reopen();

private:
    friend class ReadOnlyScope;
    friend class PreparedStatement;
    void configureSession();
    void requireReadOnly(sqlite3_stmt* stmt) const;
    bool connectionBad() const;
    void armDeadline(bool on);
    [[noreturn]] void fail(const QString& serverMessage, const QString& code, const QString& sql);
    // The database's own statement of this text, prepared once and reused, for
    // PreparedStatement: SQLite's statement, or the name of PostgreSQL's.
    sqlite3_stmt* preparedOnSqlite(const QString& sql);
    [[noreturn]] void failOnSqlite(const QString& sql);
    void finalizeOnSqlite();
    const QByteArray& preparedOnPostgres(const QString& sql);
    // Throws unless the result is one of a statement that ran; the caller clears the result.
    void checkOnPostgres(pg_result* result, const QString& sql);
    // Inside a ReadOnlyScope: sends BEGIN READ ONLY, the prepared statement and
    // ROLLBACK in one pipeline, reads BEGIN's result and leaves the statement's
    // rows to be read one at a time, then endPipelineOnPostgres.
    void sendReadOnlyOnPostgres(const QByteArray& name, int count, const char* const* values, const int* lengths,
                                const int* formats, const QString& sql);
    // Reads what is left of the pipeline and leaves it; never throws. A
    // transaction left open (the statement failed) is rolled back by the scope.
    void endPipelineOnPostgres();
    // Inside a ReadOnlyScope, before a statement that does not bring its own transaction.
    void openReadOnlyOnPostgres();

    ConnectionParams params_;  // the password stays only in the driver's connection, for reopening
    SqlDialect dialect_;
    QString connectionName_;
    std::map<QString, QSqlQuery> prepared_;
    sqlite3* sqlite_ = nullptr;  // the driver's connection, on SQLite
    std::map<QString, sqlite3_stmt*> sqlitePrepared_;
    pg_conn* pg_ = nullptr;      // the driver's connection, on PostgreSQL
    std::map<QString, QByteArray> pgPrepared_;
    int pgStatements_ = 0;       // names given on this connection
    bool lost_ = false;
    bool readOnly_ = false;  // inside a ReadOnlyScope
    bool pgReadOnlyOpen_ = false;  // PostgreSQL: the scope's transaction is open and must be rolled back
public:
    // SQLite has no statement timeout of its own: its progress callback checks this.
    struct Deadline {
        std::chrono::steady_clock::time_point at = std::chrono::steady_clock::time_point::max();
        bool hit = false;
    };

private:
    Deadline deadline_;
};

// A provider's query runs inside this scope, so that whatever its text is it
// can change nothing: PostgreSQL in a read-only transaction that is rolled back
// (which also undoes any setting the text changed), SQLite running only a
// statement that SQLite itself finds read-only, under the statement timeout.
// On PostgreSQL the transaction begins with the first statement of the scope,
// in the same round trip when it is a PreparedStatement.
class ReadOnlyScope {
public:
    explicit ReadOnlyScope(Database& db);
    ReadOnlyScope(const ReadOnlyScope&) = delete;
    ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;
    ~ReadOnlyScope();

private:
    Database& db_;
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
