/*
 * Finds the columns of a query result by name, in a linear search, and reads single values through
 * it.
 */
#include "DataPacket.h"
#include "RemoteMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

int DataPacket::IndexOf(const QString& column) const
{
    for (int i = 0; i < ColumnCount(); ++i)
        if (SameText(Columns[i].Name, column)) return i;
    return -1;
}

const Variant& DataPacket::Value(int row, const QString& column) const
{
    const int c = IndexOf(column);
    if (c < 0) throw EDatabaseError(RemoteMessages::NoSuchColumn(column));
    if (row < 0 || row >= RowCount())
        throw EListError(RemoteMessages::RowIndexOutOfRange(row));
    // The reference points into Rows and holds only until the rows change.
    return Rows[size_t(row)][size_t(c)];
}
