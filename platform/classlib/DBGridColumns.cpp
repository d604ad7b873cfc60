/*
 * Holds a grid's columns and reports their changes to the grid. A column's setters pass through
 * one compare-and-store helper, so setting an equal value is silent, and a flag tells the grid
 * whether the title shown may differ. The list holds either default columns, filled in by
 * setDefault, or persistent ones: the first Add throws the defaults away, and Clear empties the
 * list and ends the persistent state.
 */
#include "DBGridColumns.h"
#include "DBGrid.h"
#include "DbMessages.h"
#include "rtl/Exceptions.h"

TColumn::TColumn(TDBGrid* grid, const QString& fieldName) : grid_(grid), fieldName_(fieldName) {}

void TColumn::SetFieldName(const QString& name)
{
    // Without a title of its own the column shows the field's label or name, so a new field name
    // is announced as a title change.
    update(fieldName_, name, true);
}

TField* TColumn::Field() const
{
    TDataSet* ds = grid_->DataSet();
    return ds && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

QString TColumn::Title() const
{
    if (!title_.isEmpty()) return title_;
    if (const TField* f = Field()) return f->DisplayLabel();
    return fieldName_;
}

void TColumn::SetTitle(const QString& title)
{
    update(title_, title, true);
}

void TColumn::SetWidth(int width)
{
    update(width_, width);
}

void TColumn::SetReadOnly(bool readOnly)
{
    update(readOnly_, readOnly);
}

void TColumn::SetColor(const QColor& color)
{
    update(color_, color);
}

void TColumn::SetPickList(const QStringList& items)
{
    update(pickList_, items);
}

void TColumn::SetButtonStyle(TColumnButtonStyle style)
{
    update(buttonStyle_, style);
}

void TColumn::SetVisible(bool visible)
{
    update(visible_, visible);
}

int TColumn::Index() const { return grid_->Columns().IndexOf(this); }

void TColumn::changed(bool title) { grid_->ColumnChanged(this, title); }

TColumn* TDBGridColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(DbMessages::ColumnIndexOutOfRange(index));
    return columns_[size_t(index)].get();
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    for (int i = 0; i < Count(); ++i)
        if (columns_[size_t(i)].get() == column) return i;
    return -1;
}

TColumn* TDBGridColumns::Add(const QString& fieldName)
{
    // The default columns are destroyed here, and pointers to them with them. Persistent columns
    // are separate heap objects and keep their address while the vector grows.
    if (!persistent_) columns_.clear();
    persistent_ = true;
    columns_.push_back(std::make_unique<TColumn>(grid_, fieldName));
    grid_->ColumnsChanged();
    return columns_.back().get();
}

void TDBGridColumns::Add(std::span<const GridColumnDef> rows)
{
    for (const GridColumnDef& row : rows) {
        // Each row goes through Add and the setters, so the grid hears of each new column and of
        // each value that differs from the column's default.
        TColumn* c = Add(row.FieldName);
        c->SetTitle(row.Title);
        c->SetWidth(row.Width);
        c->SetReadOnly(row.ReadOnly);
        if (row.Color) c->SetColor(grid_->palette().color(*row.Color));
        c->SetButtonStyle(row.ButtonStyle);
        c->SetPickList(row.PickList);
        c->SetVisible(row.Visible);
    }
}

void TDBGridColumns::Clear()
{
    columns_.clear();
    persistent_ = false;
    grid_->ColumnsChanged();
}

void TDBGridColumns::setDefault(const QStringList& fieldNames)
{
    // Leaves persistent_ as it is and does not call ColumnsChanged.
    columns_.clear();
    for (const QString& n : fieldNames) columns_.push_back(std::make_unique<TColumn>(grid_, n));
}
