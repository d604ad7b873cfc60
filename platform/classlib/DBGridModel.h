#pragma once
// The rows of a grid's dataset as Qt sees them: the rows the dataset holds,
// in its order and filter, with the record being inserted. A row is read
// (and its calculated fields computed) when it enters the rows the view
// shows; its texts are kept while it stays there and its data is unchanged,
// so a repaint reads nothing and a scroll by one row reads only that row.
#include <QAbstractTableModel>
#include <QHash>
#include <vector>

class TField;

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
    // A column's settings changed: its field is bound again.
    void ColumnChanged(int column);
    // Drops the texts of the rows outside first..last, which left the view.
    void KeepRows(int first, int last);
    // The field of a column, bound when the columns or the dataset change.
    TField* ColumnField(int column) const;

private:
    const QStringList& rowTexts(int row) const;
    QString indicator() const;
    void bindFields();

    TDBGrid* grid_;
    std::vector<TField*> fields_;
    mutable QHash<int, QStringList> texts_;
    mutable QString reported_;
    QString indicator_;  // the mark last announced
};
