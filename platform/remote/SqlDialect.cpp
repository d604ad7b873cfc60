/*
 * Supplies the SQL fragments that differ between databases. Standard shares SQLite's column types
 * and bare placeholders, but begins a transaction with a plain BEGIN.
 */
#include "SqlDialect.h"

QString ColumnTypeSql(SqlDialect dialect, FieldType type, int size)
{
    const bool pg = dialect == SqlDialect::Postgres;
    switch (type) {
    // SQLite keeps the blanks of a padded value; RTRIM makes = ignore trailing
    // blanks as CHAR(n) does on PostgreSQL.
    case FieldType::Fixed:
        return pg ? QStringLiteral("CHAR(%1)").arg(size) : QStringLiteral("CHAR(%1) COLLATE RTRIM").arg(size);
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(size);
    case FieldType::Int16: return QStringLiteral("SMALLINT");
    case FieldType::Int32: return QStringLiteral("INTEGER");
    case FieldType::Float: return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("DOUBLE");
    // The precision of 3 keeps milliseconds; ParameterSql casts to the same precision so that
    // equal times compare equal.
    case FieldType::DateTime: return pg ? QStringLiteral("TIMESTAMP(3)") : QStringLiteral("TIMESTAMP");
    case FieldType::Blob: return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Unknown: break;
    }
    // Reached for Unknown; size matters only to Fixed and Text.
    return QStringLiteral("TEXT");
}

QString ParameterSql(SqlDialect dialect, FieldType type)
{
    if (dialect != SqlDialect::Postgres) return QStringLiteral("?");
    switch (type) {
    case FieldType::Int16:
    // Against a SMALLINT column, 40000 is compared as BIGINT and simply matches no row.
    case FieldType::Int32: return QStringLiteral("CAST(? AS BIGINT)");
    case FieldType::Float: return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    case FieldType::DateTime: return QStringLiteral("CAST(? AS TIMESTAMP(3))");
    default: return QStringLiteral("?");
    }
}

QString BeginWriteSql(SqlDialect dialect)
{
    return dialect == SqlDialect::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString LockRowSql(SqlDialect dialect)
{
    // The leading blank separates it from the WHERE condition it is appended to. SQLite has no
    // such clause and relies on the lock BEGIN IMMEDIATE took.
    return dialect == SqlDialect::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
}
