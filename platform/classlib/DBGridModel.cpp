#include "DBGridModel.h"
#include "DBGrid.h"
#include "Application.h"
#include "rtl/Text.h"

#include <QHeaderView>
#include <QTimer>

TDBGridModel::TDBGridModel(TDBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int TDBGridModel::rowCount(const QModelIndex& parent) const
{
    const TDataSet* ds = grid_->DataSet();
    return parent.isValid() || !ds ? 0 : ds->VisibleRowCount();
}

int TDBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->Columns().Count();
}

const QStringList& TDBGridModel::rowTexts(int row) const
{
    auto it = texts_.find(row);
    if (it != texts_.end()) return *it;
    QStringList texts;
    const TDBGridColumns& columns = grid_->Columns();
    texts.reserve(columns.Count());
    // A failed row keeps its empty texts until it is read again, so that
    // painting does not ask the server again and again.
    // One read of the row computes its calculated fields once for all columns.
    try {
        grid_->DataSet()->ReadRow(row, [&] {
            for (int c = 0; c < columns.Count(); ++c) {
                const TField* f = ColumnField(c);
                // Texts of fixed-width columns come blank-padded: trailing blanks are not shown.
                const bool text = f && (f->DataType() == FieldType::Fixed || f->DataType() == FieldType::Text);
                texts.append(!f ? QString() : text ? TrimRight(f->DisplayText()) : f->DisplayText());
            }
        });
    } catch (const std::exception& e) {
        // Painting asks again and again: the user is told once, after the paint.
        const QString message = QString::fromUtf8(e.what());
        if (message != reported_) {
            reported_ = message;
            QTimer::singleShot(0, grid_, [error = std::current_exception()] {
                if (Application) Application->HandleException(error);
            });
        }
    }
    return *texts_.insert(row, texts);
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !grid_->DataSet()) return {};
    switch (role) {
    case Qt::DisplayRole: return rowTexts(index.row()).value(index.column());
    case Qt::EditRole: {
        // Edited is the current row, in the field's editing text.
        QString text;
        if (TField* f = ColumnField(index.column())) Guarded([&] { text = f->Text(); });
        return text;
    }
    case Qt::BackgroundRole: {
        const QColor c = grid_->CellColor(index.row(), index.column());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        const TField* f = ColumnField(index.column());
        const bool number = f && (f->DataType() == FieldType::Int16 || f->DataType() == FieldType::Int32 ||
                                  f->DataType() == FieldType::Float);
        return QVariant(int(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft)));
    }
    default: return {};
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section < grid_->Columns().Count() ? grid_->Columns()[section]->Title() : QVariant();
    const TDataSet* ds = grid_->DataSet();
    return ds && section == ds->ActiveRow() ? indicator() : QString();
}

// The indicator: the current row, and whether it is being edited or inserted.
QString TDBGridModel::indicator() const
{
    const TDataSet* ds = grid_->DataSet();
    if (!ds || ds->ActiveRow() < 0) return QString();
    switch (ds->State()) {
    case TDataSetState::Edit: return QStringLiteral("I");
    case TDataSetState::Insert: return QStringLiteral("*");
    default: return QStringLiteral("\u25B6");
    }
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->CanEditColumn(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

void TDBGridModel::Reset()
{
    beginResetModel();
    texts_.clear();
    reported_.clear();
    bindFields();
    endResetModel();
}

void TDBGridModel::bindFields()
{
    fields_.clear();
    for (int c = 0; c < grid_->Columns().Count(); ++c) fields_.push_back(grid_->Columns()[c]->Field());
}

TField* TDBGridModel::ColumnField(int column) const
{
    return column >= 0 && column < int(fields_.size()) ? fields_[size_t(column)] : nullptr;
}

void TDBGridModel::ColumnChanged(int column)
{
    if (column < 0 || column >= int(fields_.size())) return;
    TField* f = grid_->Columns()[column]->Field();
    if (f == fields_[size_t(column)]) return;
    fields_[size_t(column)] = f;
    texts_.clear();
}

void TDBGridModel::KeepRows(int first, int last)
{
    for (auto it = texts_.begin(); it != texts_.end();)
        it = it.key() < first || it.key() > last ? texts_.erase(it) : std::next(it);
}

void TDBGridModel::RowChanged(int row)
{
    texts_.remove(row);
    if (row >= 0 && row < rowCount() && columnCount() > 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TDBGridModel::IndicatorChanged()
{
    // Header data that changes makes the view lay out and measure every row's
    // header again; the same mark on another row needs only a repaint.
    const QString mark = indicator();
    if (mark == indicator_) {
        grid_->verticalHeader()->viewport()->update();
        return;
    }
    indicator_ = mark;
    if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}
