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

QString OutOfRange(const QString& value, const QString& label, const QString& min, const QString& max)
{
    return QStringLiteral("'%1' no es un valor válido para el campo '%2'. El rango permitido es de %3 a %4")
        .arg(value, label, min, max);
}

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

QString KeyValueCount(int fields, int values)
{
    return QStringLiteral("Se indicaron %1 valores para %2 campos de búsqueda").arg(values).arg(fields);
}

QString RowWidth(int row, int values, int columns)
{
    return QStringLiteral("La fila %1 trae %2 valores y el conjunto de datos tiene %3 columnas")
        .arg(row).arg(values).arg(columns);
}

QString InvalidFilter(const QString& text, const QString& reason)
{
    return QStringLiteral("La expresión de filtro «%1» no es válida: %2").arg(text, reason);
}

}  // namespace DbMessages
