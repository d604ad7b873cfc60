#pragma once
// The runtime's exception kinds. Rule violations and platform errors travel as
// these; whoever catches them shows Message() to the user.
#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(const QString& message);
    ~Exception() override;
    const QString& Message() const { return message_; }
    void SetMessage(const QString& message);
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A text that does not convert to the requested type (StrToInt, field text).
class EConvertError : public Exception { public: using Exception::Exception; };
// A variant that cannot take the requested type.
class EVariantError : public Exception { public: using Exception::Exception; };
class EVariantTypeCastError : public EVariantError { public: using EVariantError::EVariantError; };
// Dataset and field errors: field not found, required field, range, state.
class EDatabaseError : public Exception { public: using Exception::Exception; };
// An object used as a class it is not.
class EInvalidCast : public Exception { public: using Exception::Exception; };
// An index outside a list.
class EListError : public Exception { public: using Exception::Exception; };
