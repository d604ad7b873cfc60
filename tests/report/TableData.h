#pragma once
// Rows in memory for report tests, counting how often the cursor moves.
#include "report/ReportData.h"

#include <QHash>
#include <functional>
#include <vector>

class TableData : public ReportData {
public:
    TableData(QStringList columns, std::vector<std::vector<Variant>> rows = {});

    void SetRows(std::vector<std::vector<Variant>> rows);
    // Runs after every move to another row, as a dataset's scroll event.
    std::function<void()> OnScroll;
    int Scrolls = 0;
    int Row() const { return row_; }

    void First() override;
    void Next() override;
    bool Eof() const override { return eof_; }
    bool IsEmpty() const override { return rows_.empty(); }
    int RowCount() const override { return int(rows_.size()); }
    QStringList FieldNames() const override { return columns_; }
    bool HasField(const QString& fieldName) const override;
    Variant FieldValue(const QString& fieldName) const override;
    QString FieldText(const QString& fieldName) const override;

private:
    void moved();

    QStringList columns_;
    std::vector<std::vector<Variant>> rows_;
    int row_ = 0;
    bool eof_ = true;
};
