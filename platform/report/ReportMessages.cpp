#include "ReportMessages.h"

namespace ReportMessages {

QString DataSetPending(const QString& path)
{
    return QStringLiteral("El conjunto de datos '%1' del reporte aún no existe").arg(path);
}

QString DataSetUnassigned()
{
    return QStringLiteral("El conjunto de datos del reporte no está asignado");
}

QString DataSetNotListed(const QString& dataSet)
{
    return QStringLiteral("el conjunto de datos '%1' no está en la lista del reporte").arg(dataSet);
}

QString DataSetNotFound(const QString& dataSet)
{
    return QStringLiteral("No se encuentra el conjunto de datos '%1' del reporte").arg(dataSet);
}

QString FieldNotInDataSet(const QString& dataSet, const QString& field)
{
    return QStringLiteral("el conjunto de datos '%1' no tiene el campo '%2'").arg(dataSet, field);
}

QString PictureNotReadable(const QString& field, const QString& dataSet)
{
    return QStringLiteral("el campo '%1' de '%2' no contiene una imagen legible").arg(field, dataSet);
}

QString UnknownVariable(const QString& name)
{
    return QStringLiteral("variable desconocida '%1'").arg(name);
}

QString CountNeedsDataBand(const QString& band)
{
    return QStringLiteral("COUNT necesita una banda de datos, y '%1' no lo es").arg(band);
}

QString UnknownFunction(const QString& name)
{
    return QStringLiteral("función desconocida '%1'").arg(name);
}

QString FunctionArguments(const QString& name, int expected, qsizetype given)
{
    return QStringLiteral("la función '%1' lleva %2 argumento(s), no %3").arg(name).arg(expected).arg(given);
}

QString BandProcedureMissing(const QString& band, const QString& procedure)
{
    return QStringLiteral("La banda '%1' usa el procedimiento '%2', que el script no tiene").arg(band, procedure);
}

QString WrongValueType(const QString& reason)
{
    return QStringLiteral("valor de tipo inadecuado: %1").arg(reason);
}

QString Cancelled()
{
    return QStringLiteral("Preparación del reporte cancelada");
}

QString PreparingIn(const QString& what)
{
    return QStringLiteral("Error al preparar el reporte en %1").arg(what);
}

QString InMainBlock()
{
    return QStringLiteral("el bloque principal del script");
}

QString InVariable(const QString& name, const QString& text)
{
    return QStringLiteral("la variable '%1' (%2)").arg(name, text);
}

QString InMemo(const QString& name, const QString& text)
{
    return QStringLiteral("'%1' (%2)").arg(name, text);
}

QString InObject(const QString& name)
{
    return QStringLiteral("'%1'").arg(name);
}

QString InProcedure(const QString& procedure)
{
    return QStringLiteral("el procedimiento '%1' del script").arg(procedure);
}

QString InCondition(const QString& band, const QString& text)
{
    return QStringLiteral("la condición de '%1' (%2)").arg(band, text);
}

QString ScriptUnknownCall(int line, const QString& name)
{
    return QStringLiteral("Error en el script, línea %1: '%2' no es un procedimiento del script ni una función "
                          "registrada")
        .arg(line).arg(name);
}

QString ScriptCallArguments(int line, const QString& name, int expected, qsizetype given)
{
    return QStringLiteral("Error en el script, línea %1: '%2' lleva %3 argumento(s), no "
                          "%4")
        .arg(line).arg(name).arg(expected).arg(given);
}

QString ScriptProcedureMissing(const QString& procedure)
{
    return QStringLiteral("El script no tiene el procedimiento '%1'").arg(procedure);
}

QString ScriptTooDeep()
{
    return QStringLiteral("Error en el script: demasiadas llamadas anidadas");
}

QString FunctionDeclarationInvalid(const QString& declaration, const QString& reason)
{
    return QStringLiteral("Declaración de función inválida \"%1\": %2").arg(declaration, reason);
}

QString FunctionRegistered(const QString& name)
{
    return QStringLiteral("La función '%1' ya está registrada").arg(name);
}

QString TemplateNotOpened(const QString& file, const QString& reason)
{
    return QStringLiteral("No se puede abrir la plantilla '%1': %2").arg(file, reason);
}

QString Preparing()
{
    return QStringLiteral("Preparando el reporte");
}

QString NothingToExport()
{
    return QStringLiteral("No hay páginas preparadas para exportar");
}

QString NothingToSave()
{
    return QStringLiteral("No hay páginas preparadas para guardar");
}

QString NothingToPrint()
{
    return QStringLiteral("No hay páginas preparadas para imprimir");
}

QString ExportFileMissing(const QString& kind)
{
    return QStringLiteral("Falta el nombre del archivo para exportar a %1").arg(kind);
}

QString ExportTo(const QString& kind)
{
    return QStringLiteral("Exportar a %1").arg(kind);
}

QString Exporting(const QString& kind)
{
    return QStringLiteral("Exportando a %1").arg(kind);
}

QString FileNotWritten(const QString& file)
{
    return QStringLiteral("No se puede escribir el archivo '%1'").arg(file);
}

QString FileNotOpened(const QString& file)
{
    return QStringLiteral("No se puede abrir el archivo '%1'").arg(file);
}

QString NotAPreparedReport(const QString& file)
{
    return QStringLiteral("El archivo '%1' no es un reporte preparado").arg(file);
}

QString LaterVersion(const QString& file)
{
    return QStringLiteral("El archivo '%1' es de una versión posterior de los reportes preparados").arg(file);
}

QString FileDamaged(const QString& file)
{
    return QStringLiteral("El archivo '%1' está dañado").arg(file);
}

QString NoPrinter()
{
    return QStringLiteral("No hay ninguna impresora instalada");
}

QString PrinterNotFound(const QString& printer)
{
    return QStringLiteral("No se encuentra la impresora '%1'").arg(printer);
}

QString CannotPrint(const QString& printer)
{
    return QStringLiteral("No se puede imprimir en '%1'").arg(printer);
}

QString TextNotFound(const QString& text)
{
    return QStringLiteral("No se encontró \"%1\"").arg(text);
}

}  // namespace ReportMessages
