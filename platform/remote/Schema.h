#pragma once
// Description of the tables behind an application server: the one place that
// says each column's type and size, for the DDL, for the types of the columns a
// provider returns and for the resolver's checks.
#include "SqlDialect.h"
#include "classlib/StoreTypes.h"
#include <QString>
#include <QStringList>
#include <QVector>

struct ColumnDef : TColumnDef {
    bool Nullable = true;
};

struct TableDef {
    QString Name;
    QVector<ColumnDef> Columns;
    QStringList PrimaryKey;

    // Case-insensitive; nullptr when the table has no such column.
    const ColumnDef* FindColumn(QStringView name) const;
};

struct Schema {
    QVector<TableDef> Tables;

    // Case-insensitive; nullptr when there is no such table.
    const TableDef* FindTable(const QString& name) const;
};

// CREATE TABLE statements for every table, in schema order.
QStringList CreateTableSql(const Schema& schema, SqlDialect dialect);
