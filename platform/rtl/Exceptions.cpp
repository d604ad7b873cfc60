/*
 * Rebuilds the UTF-8 copy whenever the shown text changes, so what() can return a pointer into the
 * object.
 */
#include "Exceptions.h"

Exception::Exception(const QString& message) : reason_(message), shown_(message), utf8_(message.toUtf8()) {}
Exception::~Exception() = default;

void Exception::AddContext(const QString& context)
{
    contexts_.prepend(context);
    shown_ = context + QStringLiteral(": ") + shown_;
    utf8_ = shown_.toUtf8();
}
