#pragma once
// The texts of the data layer's errors, in one place. A user reads them, so each
// names the field by its display label.
#include <QString>

namespace DbMessages {
QString FieldNotFound(const QString& fieldName);
QString ParamNotFound(const QString& paramName);
QString RequiredField(const QString& label);
QString NotEditing(const QString& label);
QString CalculatedOnlyInRun(const QString& label);
QString ReadOnlyField(const QString& label);
QString LookupNotWritable(const QString& label);
QString NoDataSet(const QString& label);
QString OutOfRange(const QString& value, const QString& label, const QString& min, const QString& max);
QString NotAnInteger(const QString& text, const QString& label);
QString NotANumber(const QString& text, const QString& label);
QString NotADate(const QString& text, const QString& label);
QString NotAValue(const QString& text, const QString& label);
QString DataSetClosed();
QString DataSetOpen();
QString DataSetEmpty();
QString NotADataField(const QString& label);
QString KeyValueCount(int fields, int values);
QString RowWidth(int row, int values, int columns);
QString InvalidFilter(const QString& text, const QString& reason);
}  // namespace DbMessages
