#include "DataPacket.h"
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
    if (c < 0) throw EDatabaseError(QStringLiteral("El resultado no tiene la columna '%1'.").arg(column));
    if (row < 0 || row >= RowCount())
        throw EListError(QStringLiteral("Índice de fila fuera de rango (%1).").arg(row));
    return Rows[row][c];
}
