#pragma once
// Errors of templates, expressions, the script and preparation.
#include "ReportMessages.h"
#include "rtl/Exceptions.h"

class EReportError : public Exception {
public:
    using Exception::Exception;
};

// A syntax error: where in the source text it was found.
class EReportSyntaxError : public EReportError {
public:
    EReportSyntaxError(const QString& message, int line, int column)
        : EReportError(message), line_(line), column_(column) {}
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    int line_;
    int column_;
};

// The user stopped a preparation.
class EReportCancelled : public EReportError {
public:
    EReportCancelled() : EReportError(ReportMessages::Cancelled()) {}
};
