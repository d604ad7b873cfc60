/*
 * Fills the numbered places of fixed Spanish sentences with the values of each error. The
 * functions only build text; raising the exception is left to the caller.
 */
#include "RuntimeMessages.h"

namespace RuntimeMessages {

QString LibraryNotLoaded(const QString& path, const QString& reason)
{
    // Both values go into one arg call. With chained calls the second would search the text
    // already filled in, and a path that contains %2 would be altered.
    return QStringLiteral("No se pudo cargar la librería %1: %2").arg(path, reason);
}

QString LibraryWithoutExport(const QString& path, const QString& name)
{
    return QStringLiteral("La librería %1 no exporta %2").arg(path, name);
}

QString HostTextTooLong(qsizetype length)
{
    return QStringLiteral("Texto demasiado largo para la interfaz del anfitrión (%1 caracteres)").arg(length);
}

QString ListIndexOutOfBounds(int index)
{
    return QStringLiteral("Índice de lista fuera de los límites (%1)").arg(index);
}

QString NotAnInteger(const QString& text)
{
    return QStringLiteral("'%1' no es un valor entero válido").arg(text);
}

QString NotAFloat(const QString& text)
{
    return QStringLiteral("'%1' no es un valor de punto flotante válido").arg(text);
}

QString NotADate(const QString& text)
{
    return QStringLiteral("'%1' no es una fecha válida").arg(text);
}

QString NotADateTime(const QString& text)
{
    return QStringLiteral("'%1' no es una fecha y hora válida").arg(text);
}

QString InvalidCast()
{
    return QStringLiteral("Conversión de clase no válida");
}

QString VariantCast(const QString& fromType, const QString& toType)
{
    // The source type fills the first place and the target type the second, so the order of the
    // arguments matters.
    return QStringLiteral("No se puede convertir la variante de tipo (%1) en el tipo (%2)").arg(fromType, toType);
}

}  // namespace RuntimeMessages
