#pragma once
// What a provider returns for a query: the result's columns (named as the
// database reports them) and its rows, as a dataset's store takes them.
#include "classlib/StoreTypes.h"
#include <QList>
#include <vector>

class DataPacket {
public:
    QList<TColumnDef> Columns;
    std::vector<std::vector<Variant>> Rows;  // one value per column, in column order

    int ColumnCount() const { return int(Columns.size()); }
    int RowCount() const { return int(Rows.size()); }
    // Case-insensitive; -1 when the result has no such column.
    int IndexOf(const QString& column) const;
    // The value of a column by name; EDatabaseError when there is no such column.
    const Variant& Value(int row, const QString& column) const;
};
