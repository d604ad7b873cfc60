#pragma once
// The texts of the runtime's errors, in one place, so a wording is changed once.
#include <QString>

namespace RuntimeMessages {
QString LibraryNotLoaded(const QString& path, const QString& reason);
QString LibraryWithoutExport(const QString& path, const QString& name);
QString HostTextTooLong(qsizetype length);
QString ListIndexOutOfBounds(int index);
QString NotAnInteger(const QString& text);
QString NotAFloat(const QString& text);
QString NotADate(const QString& text);
QString NotADateTime(const QString& text);
QString InvalidCast();
QString VariantCast(const QString& fromType, const QString& toType);
}  // namespace RuntimeMessages
