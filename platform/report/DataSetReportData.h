#pragma once
// The rows of a class-library dataset for a report: the report moves the
// dataset's own cursor (so its scroll events and calculated fields run for
// every printed row) and prints the fields' display texts.
#include "ReportData.h"
#include "classlib/ComponentRef.h"

class TDataSet;

class DataSetReportData : public ReportData {
public:
    explicit DataSetReportData(TDataSet* dataSet = nullptr);

    TDataSet* DataSet() const { return dataSet_.get(); }
    void SetDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }
    // A dataset of another root, "Root.Component", bound once that root exists.
    void SetDataSetName(const QString& path) { dataSet_.setPath(path); }

    // Opens a closed dataset (and leaves it open), then goes to its first row.
    void First() override;
    void Next() override;
    bool Eof() const override;
    // A closed dataset has no rows.
    bool IsEmpty() const override;
    int RowCount() const override;
    QStringList FieldNames() const override;
    bool HasField(const QString& fieldName) const override;
    Variant FieldValue(const QString& fieldName) const override;
    QString FieldText(const QString& fieldName) const override;

private:
    TDataSet& dataSet() const;

    ComponentRef<TDataSet> dataSet_;
};
