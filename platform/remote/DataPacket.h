#pragma once
// What a provider returns for a query: the result's columns and its rows.
#include "rtl/FieldType.h"
#include "rtl/Variant.h"
#include <QString>
#include <QVector>

struct PacketColumn {
    QString Name;                        // as the database reports it
    FieldType Type = FieldType::Unknown;
    int Size = 0;                        // characters of Fixed and Text
};

class DataPacket {
public:
    QVector<PacketColumn> Columns;
    QVector<QVector<Variant>> Rows;      // one value per column, in column order

    int ColumnCount() const { return int(Columns.size()); }
    int RowCount() const { return int(Rows.size()); }
    // Case-insensitive; -1 when the result has no such column.
    int IndexOf(const QString& column) const;
    // The value of a column by name; EDatabaseError when there is no such column.
    const Variant& Value(int row, const QString& column) const;
};
