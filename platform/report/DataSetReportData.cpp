/*
 * Hands a report the rows of a dataset by forwarding to it. Each call looks the dataset up again
 * through dataSet(), so a reference that is unset or not yet bound raises EReportError there. Only
 * First opens a closed dataset; Eof, IsEmpty and RowCount answer for a closed one without opening
 * it.
 */
#include "DataSetReportData.h"
#include "ReportError.h"
#include "ReportMessages.h"
#include "classlib/DataSet.h"
#include "classlib/Field.h"

DataSetReportData::DataSetReportData(TDataSet* dataSet) { dataSet_ = dataSet; }

TDataSet& DataSetReportData::dataSet() const
{
    TDataSet* ds = dataSet_.get();
    if (!ds)
        throw EReportError(dataSet_.isPending() ? ReportMessages::DataSetPending(dataSet_.path())
                                                : ReportMessages::DataSetUnassigned());
    return *ds;
}

void DataSetReportData::First()
{
    TDataSet& ds = dataSet();
    if (!ds.Active()) ds.Open();
    ds.First();
}

void DataSetReportData::Next() { dataSet().Next(); }

// A closed dataset counts as being at its end, so a loop over its rows stops at once.
bool DataSetReportData::Eof() const { return !dataSet().Active() || dataSet().Eof(); }

bool DataSetReportData::IsEmpty() const { return !dataSet().Active() || dataSet().IsEmpty(); }

QStringList DataSetReportData::FieldNames() const
{
    QStringList names;
    for (const TField* f : dataSet().FieldList()) names << f->FieldName();
    return names;
}

bool DataSetReportData::HasField(const QString& fieldName) const { return dataSet().FindField(fieldName) != nullptr; }

Variant DataSetReportData::FieldValue(const QString& fieldName) const { return dataSet().FieldByName(fieldName)->Value(); }

QString DataSetReportData::FieldText(const QString& fieldName) const { return dataSet().FieldByName(fieldName)->DisplayText(); }

// -1 tells a closed dataset from an open one with 0 rows.
int DataSetReportData::RowCount() const { return dataSet().Active() ? dataSet().RecordCount() : -1; }
