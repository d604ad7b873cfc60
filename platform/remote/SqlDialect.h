#pragma once
// The SQL spoken by each database behind the providers: how a text is scanned,
// how a column is declared, how a value is bound and how rows are locked.
#include "rtl/FieldType.h"
#include <QString>

// Standard: plain SQL as a client writes it, before it is known where it runs.
enum class SqlDialect { Standard, SQLite, Postgres };

// Column type in CREATE TABLE.
QString ColumnTypeSql(SqlDialect dialect, FieldType type, int size);

// Placeholder for a query parameter of this type. PostgreSQL types a bare
// placeholder after the column it meets, so a 16-bit column compared with a
// larger number would fail instead of not matching: numbers are cast to the
// widest type of their kind.
QString ParameterSql(SqlDialect dialect, FieldType type);

// Starts the resolver's transaction; SQLite takes the write lock at once so
// that reading the originals and writing happen under the same lock.
QString BeginWriteSql(SqlDialect dialect);

// Appended to the resolver's SELECT by key to lock the row until commit.
QString LockRowSql(SqlDialect dialect);
