#pragma once
// The texts of the class library's errors and questions, in one place. A user reads
// them, so the data layer's name the field by its display label.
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
// The reasons an invalid filter gives; positions count from 1.
QString FilterExtraText(const QString& token, int pos);
QString FilterUnclosedText(int pos);
QString FilterBadCharacter(QChar c, int pos);
QString FilterUnclosedParenthesis(int pos);
QString FilterBadNumber(const QString& token, int pos);
QString FilterAComparison();
QString FilterAnOperand();
QString FilterEndsExpecting(const QString& what);
QString FilterExpectedAt(const QString& what, int pos, const QString& token);
QString RowOutOfDataSet(int row, qsizetype rows);
QString ParamIndexOutOfRange(int index);
QString ParamValueCount(size_t values, size_t params);
QString ColumnIndexOutOfRange(int index);

QString UnknownError();
QString DeleteRecordQuestion();
QString ConfirmCaption();
QString DialogAlreadyVisible(const QString& form);

// A layout or field table that names what its root lacks.
QString ComponentNotFoundIn(const QString& name, const QString& root);
QString ComponentNotFound(const QString& path);
QString ComponentOfWrongKind(const QString& path, const QString& setting, const QString& object);
QString EventNotFound(const QString& object, const QString& event);
QString NotAComponent(const QString& name);
QString HandlerNotFound(const QString& handler, const QString& root);
QString HandlersNotPublished(const QString& field, const QString& handler);
}  // namespace DbMessages
