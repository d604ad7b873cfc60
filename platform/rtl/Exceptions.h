#pragma once
// The runtime's exception kinds. Rule violations and platform errors travel as
// these; whoever catches them shows Message() to the user.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(const QString& message);
    ~Exception() override;
    // What the user is shown: each context a layer added, outermost first and
    // followed by ": ", then the reason.
    const QString& Message() const { return shown_; }
    // The message as raised, without the contexts.
    const QString& Reason() const { return reason_; }
    // Where the error was met, outermost first.
    const QStringList& Contexts() const { return contexts_; }
    // A layer that passes the error on says where it was, then rethrows the same
    // object (`throw;`) so that its kind is kept.
    void AddContext(const QString& context);
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString reason_;
    QStringList contexts_;
    QString shown_;
    QByteArray utf8_;
};

// A text that does not convert to the requested type (StrToInt, field text).
class EConvertError : public Exception { public: using Exception::Exception; };
// A variant that cannot take the requested type.
class EVariantError : public Exception { public: using Exception::Exception; };
class EVariantTypeCastError : public EVariantError { public: using EVariantError::EVariantError; };
// Dataset and field errors: field not found, required field, range, state.
// One a database raised also keeps what its server said and the statement,
// apart from the text shown, for whoever needs to tell failures apart.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    EDatabaseError(const QString& message, const QString& serverMessage, const QString& sql)
        : Exception(message), serverMessage_(serverMessage), sql_(sql) {}
    const QString& ServerMessage() const { return serverMessage_; }
    const QString& Sql() const { return sql_; }

private:
    QString serverMessage_;
    QString sql_;
};
// An object used as a class it is not.
class EInvalidCast : public Exception { public: using Exception::Exception; };
// An index outside a list.
class EListError : public Exception { public: using Exception::Exception; };
