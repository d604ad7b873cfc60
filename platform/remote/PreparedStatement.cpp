#include "PreparedStatement.h"

#include <sqlite3.h>

PreparedStatement::PreparedStatement(Database& db, const QString& sql) : db_(db)
{
    if (db_.Dialect() == SqlDialect::SQLite) stmt_ = db_.preparedOnSqlite(sql);
    else query_ = &db_.Prepared(sql);
}

PreparedStatement::~PreparedStatement()
{
    if (query_) query_->finish();
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

void PreparedStatement::Bind(int pos, const QVariant& value)
{
    if (query_) {
        query_->bindValue(pos, value);
        return;
    }
    const int at = pos + 1;
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, at);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(stmt_, at, value.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::LongLong: rc = sqlite3_bind_int64(stmt_, at, value.toLongLong()); break;
        case QMetaType::Double: rc = sqlite3_bind_double(stmt_, at, value.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt_, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) db_.failOnSqlite(QString::fromUtf8(sqlite3_sql(stmt_)));
}

void PreparedStatement::Execute()
{
    if (query_) {
        db_.Execute(*query_);
        return;
    }
    if (db_.readOnly_) db_.requireReadOnly(stmt_);
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_.failOnSqlite(QString::fromUtf8(sqlite3_sql(stmt_)));
    rowPending_ = rc == SQLITE_ROW;
    changes_ = sqlite3_changes(db_.sqlite_);
}

bool PreparedStatement::Next()
{
    if (query_) return query_->next();
    if (rowPending_) {
        rowPending_ = false;
        return true;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) db_.failOnSqlite(QString::fromUtf8(sqlite3_sql(stmt_)));
    return false;
}

QVariant PreparedStatement::Value(int column) const
{
    if (query_) return query_->value(column);
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt_, column);
        return QVariant(QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column)));
    }
    }
}

int PreparedStatement::RowsAffected() const { return query_ ? query_->numRowsAffected() : changes_; }
