/*
 * Finds tables and columns by scanning the schema in order, and turns the schema into CREATE TABLE
 * texts with the types that ColumnTypeSql gives.
 */
#include "Schema.h"
#include "rtl/Text.h"

// The pointer leads into Columns, so it holds only while that vector is neither changed nor
// destroyed.
const ColumnDef* TableDef::FindColumn(QStringView name) const
{
    for (const ColumnDef& c : Columns)
        if (SameText(c.Name, name)) return &c;
    return nullptr;
}

const TableDef* Schema::FindTable(const QString& name) const
{
    for (const TableDef& t : Tables)
        if (SameText(t.Name, name)) return &t;
    return nullptr;
}

QStringList CreateTableSql(const Schema& schema, SqlDialect dialect)
{
    QStringList out;
    for (const TableDef& t : schema.Tables) {
        QStringList lines;
        for (const ColumnDef& c : t.Columns)
            lines << QStringLiteral("  %1 %2%3").arg(c.Name, ColumnTypeSql(dialect, c.Type, c.Size),
                                                    c.Nullable ? QString() : QStringLiteral(" NOT NULL"));
        // A table without a key gets no clause, since an empty PRIMARY KEY () is a syntax error.
        if (!t.PrimaryKey.isEmpty())
            lines << QStringLiteral("  PRIMARY KEY (%1)").arg(t.PrimaryKey.join(QStringLiteral(", ")));
        out << QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(t.Name, lines.join(QStringLiteral(",\n")));
    }
    return out;
}
