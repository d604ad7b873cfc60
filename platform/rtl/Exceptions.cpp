#include "Exceptions.h"

Exception::Exception(const QString& message) : message_(message), utf8_(message.toUtf8()) {}
Exception::~Exception() = default;

void Exception::SetMessage(const QString& message)
{
    message_ = message;
    utf8_ = message.toUtf8();
}
