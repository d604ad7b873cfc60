#pragma once
// The texts of the suite's errors and questions, in one place, so a wording is changed once.
#include <QString>

namespace SuiteMessages {
QString ReConsultarWithoutDataSet();
QString ReConsultarTooManyValues(const QString& dataSet, qsizetype values, int params);
QString UserWithoutCompanies(const QString& user);
QString SaveChangesQuestion();

QString QbeWithoutQuery(const QString& button);
QString QbeUnsavedChanges(const QString& dataSet);
QString QbeNoFields(const QString& dataSet);

// Conditions of the query by example; the field by its display label.
QString QbeNotAnInteger(const QString& text, const QString& field);
QString QbeOutOfInt16(const QString& text, const QString& field);
QString QbeNotADate(const QString& text, const QString& field, const QString& format);
QString QbeMissingValue(const QString& field);
QString QbeControlCharacters(const QString& field);
QString QbeFieldWithoutConditions(const QString& field);
QString QbeBadDateCondition(const QString& column);
QString QbeBadNumberCondition(const QString& column);
QString QbeBadColumnName(const QString& column);
}  // namespace SuiteMessages
