#pragma once
// One use of a statement of a Database, prepared once per text: bind, execute,
// step through the rows; the statement is reset when this goes.
//
// On SQLite it runs on SQLite's own interface: the driver rebuilds the column
// description of a statement that returns rows at every execution and copies
// every text to UTF-16, which is most of the cost of the resolver's keyed
// reads and of its writes that return what they stored. On PostgreSQL it is
// the driver's prepared query. Errors are the database's, as Database gives them.
#include "Database.h"

#include <QVariant>

class PreparedStatement {
public:
    PreparedStatement(Database& db, const QString& sql);
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement();

    // A value as ValueToDatabase gives it, at a placeholder counted from 0.
    void Bind(int pos, const QVariant& value);
    void Execute();
    // Moves to the next row of the result; false after the last.
    bool Next();
    // A column of the current row as the driver would give it (integers as
    // qint64, floats as double, text, blobs as QByteArray, Null as invalid).
    QVariant Value(int column) const;
    int RowsAffected() const;

private:
    Database& db_;
    QSqlQuery* query_ = nullptr;  // PostgreSQL
    sqlite3_stmt* stmt_ = nullptr;
    bool rowPending_ = false;  // SQLite: Execute stepped onto the first row
    int changes_ = 0;
};
