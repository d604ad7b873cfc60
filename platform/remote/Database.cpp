/*
 * Opens one Qt SQL connection and runs statements on it in two ways: through QSqlQuery, and
 * through the driver's own handle with SQLite or libpq calls. A statement that fails either way
 * ends in fail(), which picks the exception from the connection's state, the error code and the
 * deadline. Prepared statements are cached per text and belong to the connection, so they have to
 * go before it closes. ReadOnlyScope and WriteTransaction act on a Database they only refer to,
 * which must outlive them.
 */
#include "Database.h"
#include "RemoteMessages.h"
#include "SqlScanner.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QScopeGuard>
#include <QSqlResult>
#include <algorithm>
#include <atomic>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Beyond this many distinct texts the cache starts afresh: run-time texts carry
// codes inside them, so their number has no bound of its own.
constexpr std::size_t kMaxPrepared = 256;

// Capitals and surrounding blanks do not matter, and a blank protocol counts as an empty one. An
// unknown name throws from the constructor's initializer list, before any connection has been
// added.
SqlDialect dialectOf(const QString& protocol)
{
    const QString p = LowerCase(Trim(protocol));
    if (p.isEmpty() || p == u"sqlite") return SqlDialect::SQLite;
    if (p == u"postgres" || p == u"postgresql") return SqlDialect::Postgres;
    throw EDatabaseError(RemoteMessages::UnsupportedProtocol(protocol));
}

// Qt keeps its connections in one registry by name, and adding a name again replaces the
// connection that had it. The atomic counter gives each Database its own name, also when several
// threads open one at once.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("remote-db-%1").arg(++counter);
}

// A driver's message never carries the password, but make sure of it.
QString withoutSecret(QString text, const QString& secret)
{
    // An empty secret is skipped because replace() with an empty search text would put the stars
    // between all the characters.
    if (!secret.isEmpty()) text.replace(secret, QStringLiteral("****"));
    return text;
}

// How often, in virtual machine steps, SQLite asks whether to go on.
constexpr int kProgressSteps = 1000;

// SQLite goes on while this returns 0; any other result interrupts the running statement. hit
// stays set so that fail() can report a timeout instead of a plain interruption.
int sqliteProgress(void* context)
{
    auto* deadline = static_cast<Database::Deadline*>(context);
    if (std::chrono::steady_clock::now() < deadline->at) return 0;
    deadline->hit = true;
    return 1;
}

// The driver's connection handle, when the driver's type name for it is one of these.
template <typename Handle>
Handle* driverHandle(const QSqlDatabase& db, std::initializer_list<const char*> typeNames)
{
    // The variant holds a pointer, and data() gives the address of that pointer, hence the double
    // indirection. The type name is compared first because the cast itself checks nothing.
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || std::none_of(typeNames.begin(), typeNames.end(),
                                     [&](const char* n) { return qstrcmp(v.typeName(), n) == 0; }))
        return nullptr;
    return *static_cast<Handle* const*>(v.data());
}

// Three significant digits: 30000 gives 30, and 1500 gives 1.5.
QString seconds(int ms) { return QString::number(ms / 1000.0, 'g', 3); }

// upper() as PostgreSQL has it, for every letter and not only a to z, so that
// a text upper-cased by the client matches the column upper-cased by SQLite.
void sqliteUpper(sqlite3_context* context, int, sqlite3_value** args)
{
    // The text is fetched before its byte count, because sqlite3_value_text may convert the value
    // and so change its length. A null argument gives a null result.
    const unsigned char* text = sqlite3_value_text(args[0]);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray upper =
        QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_value_bytes(args[0])).toUpper().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since upper is gone once this function
    // returns.
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

// The read-only scope's own statements on PostgreSQL, prepared at each connect
// and never let go with the statements of the texts.
struct OwnStatement {
    const char* name;
    const char* sql;
};
constexpr OwnStatement kPgBeginReadOnly{"ov_begin_read_only", "BEGIN READ ONLY"};
constexpr OwnStatement kPgRollback{"ov_rollback", "ROLLBACK"};

// SQLSTATE of PostgreSQL and result codes of SQLite that the messages name.
const QString kPgQueryCanceled = QStringLiteral("57014");
const QString kPgLockNotAvailable = QStringLiteral("55P03");
const QString kSqliteBusy = QStringLiteral("5");
const QString kSqliteLocked = QStringLiteral("6");

}  // namespace

Database::Database(const ConnectionParams& params)
    : params_(params), dialect_(dialectOf(params.Protocol)), connectionName_(nextConnectionName())
{
    params_.Password.clear();
    QSqlDatabase db = QSqlDatabase::addDatabase(
        dialect_ == SqlDialect::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(params.Alias);
    if (dialect_ == SqlDialect::Postgres) {
        QString host = params.Server;
        // Only a single colon that is not the first character splits off a port: db1:5433 gives
        // host db1 and port 5433, while ::1 stays whole. When what follows the colon is no number,
        // the host keeps it too.
        const qsizetype colon = host.lastIndexOf(u':');
        if (colon > 0 && host.indexOf(u':') == colon) {
            bool ok = false;
            const int port = host.mid(colon + 1).toInt(&ok);
            if (ok) {
                db.setPort(port);
                host = host.left(colon);
            }
        }
        db.setHostName(host);
        db.setUserName(params.User);
        db.setPassword(params.Password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(params.LockTimeoutMs, 0)));
    }
    if (!db.open()) {
        const QString reason = withoutSecret(db.lastError().text(), params.Password);
        // removeDatabase wants no QSqlDatabase of this connection still alive, so db is emptied
        // first. The driver's reason has been read by then.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw EDatabaseError(RemoteMessages::CannotOpen(params_.Describe(), Trim(reason)));
    }
    // The destructor does not run for a constructor that throws, so the connection is removed here
    // when the session setup fails.
    try {
        configureSession();
    } catch (...) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
}

// Runs after every open, from the constructor and from Reopen, since these settings belong to the
// session and end with it. The handles are fetched anew for the same reason: after a close the old
// ones point to nothing.
void Database::configureSession()
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (dialect_ == SqlDialect::Postgres) {
        pg_ = driverHandle<PGconn>(db, {"pg_conn*", "PGconn*"});
        if (!pg_) throw EDatabaseError(RemoteMessages::NoDriverHandle(QStringLiteral("PostgreSQL")));
        // Doubled quotes are the only escape in a plain text, whatever the server's default.
        Execute(QStringLiteral("SET standard_conforming_strings = on"));
        // PostgreSQL takes 0 as no limit, and a negative setting is raised to 0.
        Execute(QStringLiteral("SET statement_timeout = %1").arg(std::max(params_.StatementTimeoutMs, 0)));
        Execute(QStringLiteral("SET lock_timeout = %1").arg(std::max(params_.LockTimeoutMs, 0)));
        // This only prepares BEGIN and ROLLBACK; neither runs until sendReadOnlyOnPostgres sends
        // it by name.
        for (const OwnStatement& own : {kPgBeginReadOnly, kPgRollback}) {
            pg_result* result = PQprepare(pg_, own.name, own.sql, 0, nullptr);
            const auto clear = qScopeGuard([&] { PQclear(result); });
            checkOnPostgres(result, QString::fromLatin1(own.sql));
        }
        return;
    }
    Execute(QStringLiteral("PRAGMA case_sensitive_like = ON"));
    sqlite3* handle = driverHandle<sqlite3>(db, {"sqlite3*"});
    if (!handle) throw EDatabaseError(RemoteMessages::NoDriverHandle(QStringLiteral("SQLite")));
    sqlite_ = handle;
    // SQLite keeps the address of deadline_, so the Database must not move in memory; its deleted
    // copy constructor sees to that.
    sqlite3_progress_handler(handle, kProgressSteps, sqliteProgress, &deadline_);
    sqlite3_create_function_v2(handle, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteUpper, nullptr,
                               nullptr, nullptr);
}

// PQstatus tells what libpq last saw and asks the server nothing, so a break shows only after a
// call has failed. A null handle counts as a lost connection.
bool Database::connectionBad() const
{
    if (dialect_ != SqlDialect::Postgres) return false;
    const PGconn* conn = driverHandle<PGconn>(QSqlDatabase::database(connectionName_, false), {"pg_conn*", "PGconn*"});
    return !conn || PQstatus(conn) == CONNECTION_BAD;
}

void Database::Reopen()
{
    // All statements go before close(): they belong to the old connection, and unfinalized ones
    // would keep SQLite from closing it. When open() then fails, the caches are already empty and
    // Reopen can be called again.
    prepared_.clear();
    finalizeOnSqlite();
    pgPrepared_.clear();  // they went with the old connection
    pgReadOnlyOpen_ = false;
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    db.close();
    if (!db.open())
        throw EConnectionLost(RemoteMessages::CannotReopen(params_.Describe(), Trim(db.lastError().text())));
    // Cleared before configureSession, whose own statements set it again through fail() if the
    // server goes away meanwhile.
    lost_ = false;
    configureSession();
}

void Database::armDeadline(bool on)
{
    // Clearing hit on each call keeps a timeout of one scope from being reported for a later
    // error. Without a limit the deadline is time_point::max(), which the clock does not reach.
    deadline_.hit = false;
    deadline_.at = on && params_.StatementTimeoutMs > 0
                       ? std::chrono::steady_clock::now() + std::chrono::milliseconds(params_.StatementTimeoutMs)
                       : std::chrono::steady_clock::time_point::max();
}

Database::~Database()
{
    // The progress handler goes first, as it points into this object.
    if (QSqlDatabase::contains(connectionName_)) {
        if (sqlite3* handle = driverHandle<sqlite3>(QSqlDatabase::database(connectionName_, false), {"sqlite3*"}))
            sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    }
    prepared_.clear();
    // SQLite does not close a connection that still has statements of its own.
    finalizeOnSqlite();
    {
        // The inner block ends the life of db before removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlQuery& Database::Prepared(const QString& sql)
{
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) return it->second;
    // A full cache is dropped whole, on the 257th distinct text, so a reference from an earlier
    // call must no longer be in use.
    if (prepared_.size() >= kMaxPrepared) prepared_.clear();
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    q.setForwardOnly(true);
    // A text that fails to prepare throws before it reaches the cache, and is prepared anew the
    // next time.
    if (!q.prepare(sql)) Fail(q);
    return prepared_.emplace(sql, std::move(q)).first->second;
}

namespace {

// The SQLite statement under a query, if it runs on SQLite.
sqlite3_stmt* sqliteStatement(const QSqlQuery& query)
{
    const QVariant v = query.result() ? query.result()->handle() : QVariant();
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3_stmt*") == 0 ? *static_cast<sqlite3_stmt* const*>(v.data())
                                                                       : nullptr;
}

}  // namespace

void Database::Execute(QSqlQuery& query)
{
    // The guard comes before exec(): SQLite's statement is judged by its compiled form, while on
    // PostgreSQL the transaction is opened in which the server itself refuses a write.
    if (readOnly_) {
        if (dialect_ == SqlDialect::SQLite) requireReadOnly(sqliteStatement(query));
        else openReadOnlyOnPostgres();
    }
    if (!query.exec()) Fail(query);
}

void Database::requireReadOnly(sqlite3_stmt* stmt) const
{
    // A null statement is refused as well, so a query whose SQLite handle cannot be found does not
    // run.
    if (!stmt || !sqlite3_stmt_readonly(stmt))
        throw EDatabaseError(RemoteMessages::WritingStatement());
}

void Database::Execute(const QString& sql)
{
    if (readOnly_ && dialect_ == SqlDialect::Postgres) openReadOnlyOnPostgres();
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    if (!q.exec(sql)) Fail(q);
}

void Database::Fail(const QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    fail(Trim(error.text()), error.nativeErrorCode(), query.lastQuery());
}

// The order of the tests counts. A lost connection comes first and sets lost_, whatever code came
// with it; then the timeout, then the lock wait, and only the rest is reported with the database's
// message. SQLite's timeout is known from deadline_.hit, PostgreSQL's from the code.
void Database::fail(const QString& serverMessage, const QString& code, const QString& sql)
{
    QString reason = serverMessage;
    if (connectionBad()) {
        lost_ = true;
        if (reason.isEmpty()) reason = RemoteMessages::ServerNotResponding();
        throw EConnectionLost(RemoteMessages::ConnectionLost(params_.Describe(), reason),
                              serverMessage, sql);
    }
    const bool pg = dialect_ == SqlDialect::Postgres;
    if ((pg && code == kPgQueryCanceled) || (!pg && deadline_.hit))
        throw EDatabaseError(RemoteMessages::StatementTimeout(seconds(params_.StatementTimeoutMs)));
    if ((pg && code == kPgLockNotAvailable) || (!pg && (code == kSqliteBusy || code == kSqliteLocked)))
        throw EDatabaseError(RemoteMessages::LockTimeout(seconds(params_.LockTimeoutMs)));
    if (reason.isEmpty()) reason = RemoteMessages::NoReasonGiven();
    throw EDatabaseError(RemoteMessages::DatabaseError(params_.Describe(), reason), serverMessage, sql);
}

sqlite3_stmt* Database::preparedOnSqlite(const QString& sql)
{
    auto it = sqlitePrepared_.find(sql);
    if (it != sqlitePrepared_.end()) return it->second;
    // Finalizes every cached statement, so a pointer handed out earlier must not be in use any
    // more.
    if (sqlitePrepared_.size() >= kMaxPrepared) finalizeOnSqlite();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(sqlite_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        // After a failed prepare stmt is null and finalizing it does nothing, so failOnSqlite
        // still reads the error of the prepare.
        sqlite3_finalize(stmt);
        failOnSqlite(sql);
    }
    return sqlitePrepared_.emplace(sql, stmt).first->second;
}

// An extended code keeps its primary code in the low byte: 261 & 0xff is 5, which fail() compares
// with kSqliteBusy.
void Database::failOnSqlite(const QString& sql)
{
    // The primary result code, as the driver reports it.
    fail(QString::fromUtf8(sqlite3_errmsg(sqlite_)), QString::number(sqlite3_errcode(sqlite_) & 0xff), sql);
}

const QByteArray& Database::preparedOnPostgres(const QString& sql)
{
    auto it = pgPrepared_.find(sql);
    if (it != pgPrepared_.end()) return it->second;
    if (pgPrepared_.size() >= kMaxPrepared) {
        // The server keeps a prepared statement until the session ends or it is told to drop it,
        // so clearing the map alone would let them pile up there.
        for (const auto& [text, name] : pgPrepared_) PQclear(PQexec(pg_, "DEALLOCATE " + name));
        pgPrepared_.clear();
    }
    // PostgreSQL numbers its placeholders; a '?' in a literal, a quoted name or
    // a comment is none.
    QString text;
    // copied is the end of the text taken over so far. For "a = ? AND b = ?" the marker at 4 gives
    // "a = $1" and moves copied to 5; the next one adds " AND b = $2".
    qsizetype copied = 0;
    int n = 0;
    for (const SqlToken& t : ScanSql(sql, SqlDialect::Postgres)) {
        if (t.kind != SqlToken::Kind::Parameter || t.text != u"?") continue;
        text += QStringView(sql).mid(copied, t.pos - copied);
        text += u'$' + QString::number(++n);
        copied = t.pos + t.length;
    }
    text += QStringView(sql).mid(copied);
    // The counter goes on when the cache is emptied, so a new name cannot clash with one the
    // server still holds.
    const QByteArray name = "ov_stmt_" + QByteArray::number(++pgStatements_);
    pg_result* result = PQprepare(pg_, name.constData(), text.toUtf8().constData(), 0, nullptr);
    // Frees the result also when checkOnPostgres throws, in which case the name is not cached.
    const auto clear = qScopeGuard([&] { PQclear(result); });
    checkOnPostgres(result, sql);
    return pgPrepared_.emplace(sql, name).first->second;
}

void Database::checkOnPostgres(pg_result* result, const QString& sql)
{
    // libpq returns a null result when it could not send the command or had no memory. The message
    // then comes from the connection and the code stays empty, so fail() goes by the connection's
    // state.
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) return;
    const QString message = Trim(QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(pg_)));
    const QString code = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    fail(message, code, sql);
}

void Database::sendReadOnlyOnPostgres(const QByteArray& name, int count, const char* const* values,
                                      const int* lengths, const int* formats, const QString& sql)
{
    const auto sendOwn = [&](const OwnStatement& own) {
        return PQsendQueryPrepared(pg_, own.name, 0, nullptr, nullptr, nullptr, 0) != 0;
    };
    // Everything is queued before the first answer is read, up to the sync that ends the pipeline;
    // the chain stops at the first call that fails.
    const bool sent = PQenterPipelineMode(pg_) && sendOwn(kPgBeginReadOnly) &&
                      PQsendQueryPrepared(pg_, name.constData(), count, values, lengths, formats, 0) &&
                      sendOwn(kPgRollback) && PQpipelineSync(pg_);
    pg_result* begin = sent ? PQgetResult(pg_) : nullptr;
    const auto clear = qScopeGuard([&] { PQclear(begin); });
    if (begin && PQresultStatus(begin) == PGRES_COMMAND_OK) {
        PQclear(PQgetResult(pg_));  // the end of BEGIN's results
        // Single-row mode holds for the query whose results come next, so it can be set only once
        // BEGIN's results are read to their end and before the first row is fetched.
        if (PQsetSingleRowMode(pg_)) return;
    }
    // Message and code are copied before the pipeline is drained, since further libpq calls can
    // replace the connection's error text.
    const QString message = Trim(QString::fromUtf8(begin ? PQresultErrorMessage(begin) : PQerrorMessage(pg_)));
    const QString code = begin ? QString::fromLatin1(PQresultErrorField(begin, PG_DIAG_SQLSTATE)) : QString();
    endPipelineOnPostgres();
    fail(message, code, sql);
}

void Database::endPipelineOnPostgres()
{
    // Up to the pipeline's end: one empty answer ends each statement's
    // results, two in a row mean nothing more will come.
    bool empty = false;
    while (PQpipelineStatus(pg_) != PQ_PIPELINE_OFF) {
        pg_result* r = PQgetResult(pg_);
        if (!r) {
            if (empty || PQstatus(pg_) == CONNECTION_BAD) break;
            empty = true;
            continue;
        }
        empty = false;
        const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        // libpq leaves pipeline mode only after the sync's result has been read and cleared.
        if (end) {
            PQexitPipelineMode(pg_);
            break;
        }
    }
    if (PQstatus(pg_) == CONNECTION_BAD) lost_ = true;
    // After a statement that ran, ROLLBACK has run too and the connection is idle. After a failed
    // one the server skips everything up to the sync, ROLLBACK included, so the transaction is
    // still open. A lost connection is not idle either; the scope's ROLLBACK then fails and is
    // ignored.
    pgReadOnlyOpen_ = PQtransactionStatus(pg_) != PQTRANS_IDLE;
}

// Statements of one scope share the transaction, so a second call returns at once. BEGIN goes
// through a query of its own because Execute would call this method again while readOnly_ is set.
// The flag is set only after BEGIN has succeeded.
void Database::openReadOnlyOnPostgres()
{
    if (pgReadOnlyOpen_) return;
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    if (!q.exec(QStringLiteral("BEGIN READ ONLY"))) Fail(q);
    pgReadOnlyOpen_ = true;
}

void Database::finalizeOnSqlite()
{
    for (auto& [sql, stmt] : sqlitePrepared_) sqlite3_finalize(stmt);
    // Finalized pointers must not stay in the map, where the next lookup would hand them out.
    sqlitePrepared_.clear();
}

ReadOnlyScope::ReadOnlyScope(Database& db) : db_(db)
{
    // Scopes must not nest: the end of the inner one would clear readOnly_ for the outer one too.
    db_.readOnly_ = true;
    if (db_.Dialect() == SqlDialect::SQLite) db_.armDeadline(true);
}

ReadOnlyScope::~ReadOnlyScope()
{
    // Must be cleared before the ROLLBACK below: with pgReadOnlyOpen_ already false, Execute would
    // otherwise begin a new transaction first.
    db_.readOnly_ = false;
    if (db_.Dialect() != SqlDialect::Postgres) {
        db_.armDeadline(false);
        return;
    }
    if (!db_.pgReadOnlyOpen_) return;
    db_.pgReadOnlyOpen_ = false;
    try {
        db_.Execute(QStringLiteral("ROLLBACK"));
    } catch (const Exception&) {
        // The connection is gone, and the transaction with it.
    }
}

WriteTransaction::WriteTransaction(Database& db) : db_(db)
{
    // If this throws, the destructor does not run and no ROLLBACK is sent.
    db_.Execute(BeginWriteSql(db_.Dialect()));
}

WriteTransaction::~WriteTransaction()
{
    if (!open_) return;
    try {
        db_.Execute(QStringLiteral("ROLLBACK"));
    } catch (const Exception&) {
        // The connection is gone; the database has dropped the transaction itself.
    }
}

void WriteTransaction::Commit()
{
    db_.Execute(QStringLiteral("COMMIT"));
    // Reached only when COMMIT succeeded; after a failed one the destructor still sends ROLLBACK.
    open_ = false;
}
