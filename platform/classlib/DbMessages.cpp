/*
 * Builds the Spanish texts for errors, questions and a caption from fixed sentences, some with %1,
 * %2 placeholders that the arguments fill. The functions keep no state and just return the text;
 * throwing or showing it is up to the caller, as when TField puts one in an exception. The filter
 * texts work in layers: a phrase for what was expected fits into a reason, and a reason fits into
 * InvalidFilter.
 */
#include "DbMessages.h"

namespace DbMessages {

QString FieldNotFound(const QString& fieldName)
{
    return QStringLiteral("Campo '%1' no encontrado").arg(fieldName);
}

QString ParamNotFound(const QString& paramName)
{
    return QStringLiteral("Parámetro '%1' no encontrado").arg(paramName);
}

QString RequiredField(const QString& label)
{
    return QStringLiteral("El campo '%1' debe tener un valor").arg(label);
}

// Names both modes in which a data field can be written; TField::checkWritable picks it after the
// read-only test.
QString NotEditing(const QString& label)
{
    return QStringLiteral("No se puede modificar el campo '%1': el conjunto de datos no está en modo de edición ni de inserción")
        .arg(label);
}

QString CalculatedOnlyInRun(const QString& label)
{
    return QStringLiteral("El campo calculado '%1' solo se puede asignar mientras se calculan los campos").arg(label);
}

QString ReadOnlyField(const QString& label)
{
    return QStringLiteral("El campo '%1' es de solo lectura").arg(label);
}

QString LookupNotWritable(const QString& label)
{
    return QStringLiteral("El campo de búsqueda '%1' no se puede asignar").arg(label);
}

QString NoDataSet(const QString& label)
{
    return QStringLiteral("El campo '%1' no pertenece a ningún conjunto de datos").arg(label);
}

// The limits arrive as text, so the caller picks their form: TField passes whole numbers for a
// type's own range and FloatToStr results for MinValue and MaxValue. For 40000 in an Int16 field
// the sentence ends in "de -32768 a 32767".
QString OutOfRange(const QString& value, const QString& label, const QString& min, const QString& max)
{
    // One arg call with all four strings fills the placeholders in a single pass, so a value that
    // itself contains %2 stays as typed.
    return QStringLiteral("'%1' no es un valor válido para el campo '%2'. El rango permitido es de %3 a %4")
        .arg(value, label, min, max);
}

// TField uses it in both directions: for assigned text that does not parse and for a stored value
// that does not convert.
QString NotAnInteger(const QString& text, const QString& label)
{
    return QStringLiteral("'%1' no es un valor entero válido para el campo '%2'").arg(text, label);
}

QString NotANumber(const QString& text, const QString& label)
{
    return QStringLiteral("'%1' no es un número válido para el campo '%2'").arg(text, label);
}

QString NotADate(const QString& text, const QString& label)
{
    return QStringLiteral("'%1' no es una fecha válida para el campo '%2'").arg(text, label);
}

QString NotAValue(const QString& text, const QString& label)
{
    return QStringLiteral("'%1' no es un valor válido para el campo '%2'").arg(text, label);
}

QString DataSetClosed()
{
    return QStringLiteral("No se puede realizar esta operación con el conjunto de datos cerrado");
}

QString DataSetOpen()
{
    return QStringLiteral("No se puede realizar esta operación con el conjunto de datos abierto");
}

QString DataSetEmpty()
{
    return QStringLiteral("No se puede realizar esta operación en un conjunto de datos vacío");
}

QString NotADataField(const QString& label)
{
    return QStringLiteral("El campo '%1' no es un campo de datos: no sirve para filtrar, ordenar ni buscar").arg(label);
}

// The parameters come in the opposite order to the placeholders, so the chain starts with values:
// KeyValueCount(2, 3) reports 3 values for 2 fields.
QString KeyValueCount(int fields, int values)
{
    return QStringLiteral("Se indicaron %1 valores para %2 campos de búsqueda").arg(values).arg(fields);
}

QString RowWidth(int row, int values, int columns)
{
    return QStringLiteral("La fila %1 trae %2 valores y el conjunto de datos tiene %3 columnas")
        .arg(row).arg(values).arg(columns);
}

// Wraps a reason in the full sentence; the reasons start in lower case because they follow its
// colon.
QString InvalidFilter(const QString& text, const QString& reason)
{
    // Filled in one call because filter text may hold a percent sign and a digit, which a second
    // arg would take for a placeholder.
    return QStringLiteral("La expresión de filtro «%1» no es válida: %2").arg(text, reason);
}

QString FilterExtraText(const QString& token, int pos)
{
    return QStringLiteral("sobra «%1» en la posición %2").arg(token).arg(pos);
}

QString FilterUnclosedText(int pos)
{
    return QStringLiteral("falta la comilla de cierre del texto que empieza en la posición %1").arg(pos);
}

QString FilterBadCharacter(QChar c, int pos)
{
    return QStringLiteral("carácter no permitido «%1» en la posición %2").arg(c).arg(pos);
}

QString FilterUnclosedParenthesis(int pos)
{
    return QStringLiteral("falta el paréntesis de cierre del que se abre en la posición %1").arg(pos);
}

QString FilterBadNumber(const QString& token, int pos)
{
    return QStringLiteral("el número «%1» de la posición %2 no es válido").arg(token).arg(pos);
}

// A noun phrase, not a sentence, worded to fit as the what of FilterEndsExpecting or
// FilterExpectedAt.
QString FilterAComparison()
{
    return QStringLiteral("un operador de comparación (=, <>, <, >, <=, >=) o IS NULL");
}

QString FilterAnOperand()
{
    return QStringLiteral("un nombre de campo, un texto entre comillas o un número");
}

QString FilterEndsExpecting(const QString& what)
{
    return QStringLiteral("la expresión termina donde se esperaba %1").arg(what);
}

// The token is inserted last, so a %1 inside it is no longer replaced.
QString FilterExpectedAt(const QString& what, int pos, const QString& token)
{
    return QStringLiteral("se esperaba %1 en la posición %2, no «%3»").arg(what).arg(pos).arg(token);
}

QString RowOutOfDataSet(int row, qsizetype rows)
{
    return QStringLiteral("Fila %1 fuera del conjunto de datos (%2 filas)").arg(row).arg(rows);
}

QString ParamIndexOutOfRange(int index)
{
    return QStringLiteral("Índice de parámetro fuera de rango (%1)").arg(index);
}

// Here the parameters do follow the placeholders, unlike in KeyValueCount.
QString ParamValueCount(size_t values, size_t params)
{
    return QStringLiteral("Se enviaron %1 valores para %2 parámetros.").arg(values).arg(params);
}

QString ColumnIndexOutOfRange(int index)
{
    return QStringLiteral("Índice de columna fuera de rango (%1)").arg(index);
}

QString UnknownError()
{
    return QStringLiteral("Error desconocido");
}

QString DeleteRecordQuestion()
{
    return QStringLiteral("¿Eliminar el registro?");
}

QString ConfirmCaption()
{
    return QStringLiteral("Confirmar");
}

QString DialogAlreadyVisible(const QString& form)
{
    return QStringLiteral("No se puede mostrar '%1' como diálogo: ya está visible").arg(form);
}

QString ComponentNotFoundIn(const QString& name, const QString& root)
{
    return QStringLiteral("No existe el componente '%1' en '%2'").arg(name, root);
}

QString ComponentNotFound(const QString& path)
{
    return QStringLiteral("No existe el componente '%1'").arg(path);
}

// path is the component that was named, setting the use it is unfit for and object the owner of
// that setting.
QString ComponentOfWrongKind(const QString& path, const QString& setting, const QString& object)
{
    return QStringLiteral("El componente '%1' no sirve como %2 de '%3'").arg(path, setting, object);
}

QString EventNotFound(const QString& object, const QString& event)
{
    return QStringLiteral("'%1' no tiene el evento '%2'").arg(object, event);
}

QString NotAComponent(const QString& name)
{
    return QStringLiteral("'%1' no es un componente").arg(name);
}

QString HandlerNotFound(const QString& handler, const QString& root)
{
    return QStringLiteral("No existe el manejador de eventos '%1' en '%2'").arg(handler, root);
}

// Unlike HandlerNotFound, the complaint here is that the owner publishes no handlers at all, so no
// name could match.
QString HandlersNotPublished(const QString& field, const QString& handler)
{
    return QStringLiteral("El campo '%1' nombra el manejador '%2', pero su dueño no publica manejadores").arg(field, handler);
}

}  // namespace DbMessages
