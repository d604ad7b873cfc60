#pragma once
// The rows of a grid's dataset as Qt sees them: the rows the dataset holds,
// in its order and filter, with the record being inserted. A row is read
// (and its calculated fields computed) only when the view asks for it, and
// its texts are kept only until the view paints again or the data changes.
#include <QAbstractTableModel>
#include <QHash>

class TDBGrid;

class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDBGridModel(TDBGrid* grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid's dataset or columns changed as a whole.
    void Reset();
    // The values of one row changed (the current one, as a rule).
    void RowChanged(int row);
    // The current row or the dataset's state changed: the indicator moves.
    void IndicatorChanged();
    // Drops the texts read so far; the next paint reads its rows afresh.
    void Forget() { texts_.clear(); }

private:
    const QStringList& rowTexts(int row) const;

    TDBGrid* grid_;
    mutable QHash<int, QStringList> texts_;
    mutable QString reported_;
};
