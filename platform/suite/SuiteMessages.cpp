/*
 * Builds the Spanish texts shown to the user, filling in names, typed values and counts. The
 * functions only return the text; the caller decides whether to raise it as an exception or ask it
 * as a question.
 */
#include "SuiteMessages.h"

namespace SuiteMessages {

QString ReConsultarWithoutDataSet()
{
    return QStringLiteral("ReConsultar: no se indicó el conjunto de datos.");
}

QString ReConsultarTooManyValues(const QString& dataSet, qsizetype values, int params)
{
    return QStringLiteral("ReConsultar %1: se recibieron %2 valores para %3 parámetros.")
        .arg(dataSet)
        .arg(values)
        .arg(params);
}

QString UserWithoutCompanies(const QString& user)
{
    return QStringLiteral("El usuario %1 no tiene empresas en las que pueda trabajar.").arg(user);
}

QString SaveChangesQuestion()
{
    return QStringLiteral("El registro tiene cambios sin guardar. ¿Desea guardarlos?");
}

QString QbeWithoutQuery(const QString& button)
{
    return QStringLiteral("El botón de consulta '%1' no está asociado a un conjunto de datos con texto de consulta")
        .arg(button);
}

QString QbeUnsavedChanges(const QString& dataSet)
{
    return QStringLiteral("%1 tiene cambios sin guardar en el servidor; guárdelos o cancélelos antes de consultar.")
        .arg(dataSet);
}

QString QbeNoFields(const QString& dataSet)
{
    return QStringLiteral("No hay campos para consultar en %1").arg(dataSet);
}

// The typed text and the label go in with a single arg call, which replaces both markers in one
// pass. Chained calls would take a %2 inside the typed text for a marker: the entry 5%2 must
// appear as '5%2'.
QString QbeNotAnInteger(const QString& text, const QString& field)
{
    return QStringLiteral("'%1' no es un número entero válido para el campo '%2'").arg(text, field);
}

// The limits are written out in the text, so they must stay in step with the qint16 check in
// readInteger.
QString QbeOutOfInt16(const QString& text, const QString& field)
{
    return QStringLiteral("'%1' está fuera del rango del campo '%2' (de -32768 a 32767)").arg(text, field);
}

// The format is shown as the reading uses it, for example dd/MM/yyyy.
QString QbeNotADate(const QString& text, const QString& field, const QString& format)
{
    return QStringLiteral("'%1' no es una fecha válida para el campo '%2' (formato %3)").arg(text, field, format);
}

QString QbeMissingValue(const QString& field)
{
    return QStringLiteral("Falta el valor de la condición del campo '%1'").arg(field);
}

QString QbeControlCharacters(const QString& field)
{
    return QStringLiteral("El valor de la condición del campo '%1' tiene caracteres de control; escríbalo sin ellos")
        .arg(field);
}

QString QbeFieldWithoutConditions(const QString& field)
{
    return QStringLiteral("El campo '%1' no admite condiciones").arg(field);
}

// This message and the next two take the column name, since conditionSql has only the condition
// and no field label.
QString QbeBadDateCondition(const QString& column)
{
    return QStringLiteral("Condición no válida para la fecha de %1").arg(column);
}

QString QbeBadNumberCondition(const QString& column)
{
    return QStringLiteral("Condición no válida para el número de %1").arg(column);
}

QString QbeBadColumnName(const QString& column)
{
    return QStringLiteral("'%1' no es un nombre de columna válido").arg(column);
}

}  // namespace SuiteMessages
