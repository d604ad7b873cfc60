/*
 * Chooses each cell's background and repaints the grid when a colour or the current row changes.
 */
#include "ZorvanDBgrid.h"
#include "classlib/DataSet.h"

void TZorvanDBgrid::SetColorFilaA(const QColor& c)
{
    filaA_ = c;
    viewport()->update();
}

void TZorvanDBgrid::SetColorFilaB(const QColor& c)
{
    filaB_ = c;
    viewport()->update();
}

void TZorvanDBgrid::SetColorFoco(const QColor& c)
{
    foco_ = c;
    viewport()->update();
}

QColor TZorvanDBgrid::CellColor(int row, int column) const
{
    // The focus colour is tested first, so it covers even a column's own colour. Rows count from
    // 0: row 0 takes filaA_, row 1 filaB_.
    if (foco_.isValid() && DataSet() && row == DataSet()->ActiveRow()) return foco_;
    if (const QColor own = TDBGrid::CellColor(row, column); own.isValid()) return own;
    return row % 2 == 0 ? filaA_ : filaB_;
}

void TZorvanDBgrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    TDBGrid::currentChanged(current, previous);
    if (foco_.isValid()) viewport()->update();
}
