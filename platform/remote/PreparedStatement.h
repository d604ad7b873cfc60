#pragma once
// One use of a statement of a Database, prepared once per text: bind, execute,
// step through the rows; the statement is reset when this goes.
//
// It runs on each database's own client interface. The driver rebuilds the
// column description of a statement that returns rows at every execution,
// copies every text to UTF-16 on SQLite, and on PostgreSQL copies the result's
// description for every row and parses every value into a Qt type: most of the
// cost of the resolver's keyed reads and of its writes that return what they
// stored. Errors are the database's, as Database gives them.
//
// Inside a ReadOnlyScope on PostgreSQL a statement goes to the server with the
// read-only transaction around it (BEGIN READ ONLY, the statement, ROLLBACK)
// in one round trip, and its rows come one at a time as the server sends them.
#include "Database.h"
#include "rtl/FieldType.h"
#include "rtl/Variant.h"

#include <QVariant>
#include <vector>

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
    // A column of the current row as the database holds it (integers, floats,
    // text, blobs, Null), for ValueFromStored.
    Variant Value(int column) const;
    // Whether Value(column) would be exactly this value (same type, same
    // content), told without building it; false where that is not cheap to know.
    bool Holds(int column, const Variant& value) const;
    int RowsAffected() const;

    // The result's columns as this execution describes them (so a column
    // renamed under the statement shows its new name). A name holds until the
    // next execution.
    int ColumnCount() const;
    QStringView ColumnName(int column);
    // What the database declares of a column, for one whose values tell
    // nothing; on SQLite read on the first row.
    FieldType DeclaredType(int column) const;

private:
    bool nextOnPostgres();

    Database& db_;
    QString sql_;
    sqlite3_stmt* stmt_ = nullptr;
    bool rowPending_ = false;  // SQLite: Execute stepped onto the first row
    int changes_ = 0;
    // PostgreSQL: the statement's name, its values as text (blobs as bytes) and the result.
    const QByteArray* pgName_ = nullptr;
    std::vector<QByteArray> pgValues_;
    std::vector<bool> pgNull_;
    std::vector<int> pgBinary_;
    pg_result* pgResult_ = nullptr;
    int pgRow_ = -1;
    bool pgStreaming_ = false;  // rows come one result each, inside the read-only pipeline
    std::vector<QString> names_;  // names not used as the database gives them
};
