/*
 * Builds each Spanish message as a new QString from its arguments alone, keeping no state and
 * throwing nothing itself, so callers choose whether to raise the text or show it.
 */
#include "ModuleMessages.h"

namespace ModuleMessages {

QString ModuleAlreadyLoaded()
{
    return QStringLiteral("El módulo CNmYelvo ya está cargado: descárguelo antes de cargarlo de nuevo");
}

QString FieldMissing(const QString& name)
{
    return QStringLiteral("No existe el campo '%1'").arg(name);
}

QString LookupButtonMissing(const QString& name)
{
    return QStringLiteral("No existe la lupa '%1'").arg(name);
}

QString ConceptNotFound()
{
    return QStringLiteral("Concepto No Existe en la Base de Datos");
}

QString PrototypeNotFound()
{
    return QStringLiteral("Prototipo No Existe en la Base de Datos");
}

QString ProvisionNotFound(int code)
{
    // A plain %1 ignores the locale, so code 12345 prints without a thousands separator.
    return QStringLiteral("No existe Provisión '%1'").arg(code);
}

QString ValueNotValid(const QString& value)
{
    return QStringLiteral("El Valor '%1' No es válido.").arg(value);
}

// Used while the value field is validated; the check before posting calls the overload above,
// where 150 percent reads '150'.
QString ValueNotValid()
{
    return QStringLiteral("El Valor no es válido.");
}

QString BreakdownSumDiffers()
{
    // The space ending the first piece keeps the joined words apart. Parts adding up to 21.8
    // against a total of 21.9 lead here, since the tolerance is 0.00001.
    return QStringLiteral("La Suma de los Porcentajes de los Conceptos de Desglose de la Prestaciones "
                          "No Son Igual al Porcentaje de Prestaciones");
}

QString InvoiceFormatNotFound(const QString& code)
{
    return QStringLiteral("El Formato Factura [") + code + QStringLiteral("] ... No Existe.");
}

// Only a missing numbering row leads here; a row whose prefix is null does not.
QString NumberingPrefixNotFound(const QString& sequence)
{
    return QStringLiteral("El Prefijo de Numeración con Secuencial [") + sequence + QStringLiteral("] ... No Existe.");
}

QString LookupAlreadyOpen()
{
    return QStringLiteral("Ya hay una consulta abierta: ciérrela antes de abrir otra");
}

QString TitlesMissing()
{
    return QStringLiteral("[Error en TITULOS][Falta definicion de titulos]");
}

// The number prints as passed, so the caller decides whether counting starts at 0 or 1.
QString VariableLineEmpty(int line)
{
    return QStringLiteral("[Error en VARIABLES][Linea (%1) vacia ]").arg(line);
}

QString VariableNotInQuery(const QString& variable)
{
    return QStringLiteral("[Error en VARIABLES][no existe variable <") + variable + QStringLiteral("> en Query ]");
}

QString DestinationLineEmpty(int line)
{
    return QStringLiteral("[Error en DESTINO][Linea (%1) vacia ]").arg(line);
}

QString LookUpFieldNotInQuery(const QString& button, const QString& field)
{
    return QStringLiteral(" Error de parametrización de componente [") + button + QStringLiteral("] campo LookUpField [") +
           field + QStringLiteral("] no encontrado en query de consulta ");
}

}  // namespace ModuleMessages
