#pragma once
// A data grid that paints its rows in two alternating colours and the current
// row in a third; a column's own colour wins over the row's.
#include "classlib/DBGrid.h"

class TZorvanDBgrid : public TDBGrid {
    Q_OBJECT
    Q_PROPERTY(QColor ColorFilaA READ ColorFilaA WRITE SetColorFilaA)
    Q_PROPERTY(QColor ColorFilaB READ ColorFilaB WRITE SetColorFilaB)
    Q_PROPERTY(QColor ColorFoco READ ColorFoco WRITE SetColorFoco)
public:
    explicit TZorvanDBgrid(QWidget* parent = nullptr) : TDBGrid(parent) {}

    // Rows 1, 3, 5... (A) and 2, 4, 6... (B); invalid: the grid's background.
    QColor ColorFilaA() const { return filaA_; }
    void SetColorFilaA(const QColor& c);
    QColor ColorFilaB() const { return filaB_; }
    void SetColorFilaB(const QColor& c);
    // The current row; invalid: painted as the others.
    QColor ColorFoco() const { return foco_; }
    void SetColorFoco(const QColor& c);

    QColor CellColor(int row, int column) const override;

protected:
    // The whole current row takes its colour, not only the current cell.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QColor filaA_, filaB_, foco_;
};
