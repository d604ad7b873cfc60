#include "Database.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <QSqlError>
#include <atomic>

namespace {

// Beyond this many distinct texts the cache starts afresh: run-time texts carry
// codes inside them, so their number has no bound of its own.
constexpr std::size_t kMaxPrepared = 256;

SqlDialect dialectOf(const QString& protocol)
{
    const QString p = LowerCase(Trim(protocol));
    if (p.isEmpty() || p == u"sqlite") return SqlDialect::SQLite;
    if (p == u"postgres" || p == u"postgresql") return SqlDialect::Postgres;
    throw EDatabaseError(QStringLiteral("Protocolo de base de datos no soportado: '%1' (se admiten sqlite y postgres).")
                             .arg(protocol));
}

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("remote-db-%1").arg(++counter);
}

// A driver's message never carries the password, but make sure of it.
QString withoutSecret(QString text, const QString& secret)
{
    if (!secret.isEmpty()) text.replace(secret, QStringLiteral("****"));
    return text;
}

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
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    if (!db.open()) {
        const QString reason = withoutSecret(db.lastError().text(), params.Password);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw EDatabaseError(QStringLiteral("No se pudo abrir la %1: %2").arg(params_.Describe(), Trim(reason)));
    }
}

Database::~Database()
{
    prepared_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlQuery& Database::Prepared(const QString& sql)
{
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) return it->second;
    if (prepared_.size() >= kMaxPrepared) prepared_.clear();
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql)) Fail(q);
    return prepared_.emplace(sql, std::move(q)).first->second;
}

void Database::Execute(QSqlQuery& query)
{
    if (!query.exec()) Fail(query);
}

void Database::Execute(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    if (!q.exec(sql)) Fail(q);
}

void Database::Fail(const QSqlQuery& query) const
{
    throw EDatabaseError(QStringLiteral("Error de la %1: %2").arg(params_.Describe(), Trim(query.lastError().text())));
}

WriteTransaction::WriteTransaction(Database& db) : db_(db)
{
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
    open_ = false;
}
