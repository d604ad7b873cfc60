#include "TableData.h"
#include "rtl/Text.h"

TableData::TableData(QStringList columns, std::vector<std::vector<Variant>> rows) : columns_(std::move(columns))
{
    SetRows(std::move(rows));
}

void TableData::SetRows(std::vector<std::vector<Variant>> rows)
{
    rows_ = std::move(rows);
    row_ = 0;
    eof_ = rows_.empty();
}

void TableData::moved()
{
    ++Scrolls;
    if (OnScroll) OnScroll();
}

void TableData::First()
{
    // As a dataset, First scrolls even when the cursor is already there.
    eof_ = rows_.empty();
    row_ = 0;
    if (!rows_.empty()) moved();
}

void TableData::Next()
{
    // As a dataset: past the last row the cursor stays on it.
    if (row_ + 1 < int(rows_.size())) {
        ++row_;
        moved();
    } else {
        eof_ = true;
    }
}

bool TableData::HasField(const QString& fieldName) const { return columns_.contains(fieldName, Qt::CaseInsensitive); }

Variant TableData::FieldValue(const QString& fieldName) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (SameText(columns_[i], fieldName)) return rows_[size_t(row_)][size_t(i)];
    return Variant();
}

QString TableData::FieldText(const QString& fieldName) const { return FieldValue(fieldName).AsString(); }
