#pragma once
// The template's script, in the Pascal-like script language the templates use:
//
//   procedure Name(Sender: TComponent);   { parameters are declared, not read }
//   begin
//     RegisteredFunction;                 { a call; arguments are expressions }
//     OtherProcedure(1, 'x');
//   end;
//
//   begin                                 { main block, run when preparation starts }
//   end.
//
// Statements are calls of the script's own procedures and of the functions the
// host registered; the ';' between statements may be left out before 'end'.
#include "Expression.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

// A routine the host registered: "function Name(A: Integer; B: String): Boolean;"
// or "procedure Name;".
struct ScriptFunction {
    QString Name;
    QStringList Params;
    QString ResultType;  // empty for a procedure
    QString Category;
    QString Description;

    // EReportSyntaxError when the text is not such a declaration.
    static ScriptFunction Parse(const QString& declaration);
};

class ReportScript {
public:
    ReportScript() = default;
    // A blank text is an empty script; anything else must be a whole program.
    // Errors are EReportSyntaxError with the line.
    static ReportScript Parse(const QString& text);

    bool HasProcedure(const QString& name) const;
    // Every call names a procedure of the script (with its number of
    // parameters) or a function for which `arity` gives its number; -1 is
    // unknown. Raises EReportError with the line of the first bad call.
    void Check(const std::function<int(const QString& name)>& arity) const;

    // Runs the main block / one procedure. Calls that are not the script's own
    // go to scope.CallFunction; their exceptions pass unchanged.
    void RunMain(ExpressionScope& scope) const;
    void Run(const QString& procedure, ExpressionScope& scope) const;

private:
    struct Call {
        QString name;
        std::vector<Expression> args;
        int line = 0;
    };
    struct Procedure {
        QString name;
        int paramCount = 0;
        std::vector<Call> body;
    };
    static std::vector<Call> parseBlock(class Lexer& lx);
    void run(const std::vector<Call>& body, ExpressionScope& scope, int depth) const;

    QHash<QString, Procedure> procedures_;  // by upper-cased name
    std::vector<Call> main_;
};
