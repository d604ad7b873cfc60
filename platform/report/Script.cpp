/*
 * Reads the report's small Pascal-like script into lists of calls and runs them. Parse() accepts
 * procedures followed by a main block, and a statement is a call with optional arguments; it does
 * not ask whether the names called exist. Check() does that, given a callback for the functions
 * from outside, and belongs between parsing and running. RunMain() and Run() then walk the lists,
 * entering the script's own procedures and handing other calls to the scope. Procedure names are
 * looked up in upper case, so case does not matter.
 */
#include "Script.h"
#include "Lexer.h"
#include "ReportError.h"
#include "ReportMessages.h"
#include "rtl/Text.h"

namespace {
// Deep enough for any real script, shallow enough to stop a procedure calling itself.
constexpr int kMaxCallDepth = 64;

// "(A, B: Integer; var C: String)": the parameter names.
QStringList parseParams(Lexer& lx)
{
    QStringList names;
    // Missing parentheses and empty ones both mean no parameters.
    if (!lx.peek().isSymbol("(")) return names;
    lx.take();
    while (!lx.peek().isSymbol(")")) {
        if (lx.peek().isWord("var") || lx.peek().isWord("const")) lx.take();
        names << lx.expectIdentifier(ReportMessages::AParameterName());
        while (lx.peek().isSymbol(",")) {
            lx.take();
            names << lx.expectIdentifier(ReportMessages::AParameterName());
        }
        lx.expectSymbol(":");
        lx.expectIdentifier(ReportMessages::AType());
        // A semicolon is required between groups and tolerated before the closing parenthesis. The
        // sample above gives A, B and C; the type names are checked for presence and dropped.
        if (!lx.peek().isSymbol(")")) lx.expectSymbol(";");
    }
    lx.take();
    return names;
}
}  // namespace

// Reads a single declaration, with or without its final semicolon. ResultType is set for a
// function and left as it was constructed for a procedure.
ScriptFunction ScriptFunction::Parse(const QString& declaration)
{
    Lexer lx(declaration);
    ScriptFunction f;
    const bool isFunction = lx.peek().isWord("function");
    if (!isFunction && !lx.peek().isWord("procedure")) lx.fail(ReportMessages::DeclarationExpected());
    lx.take();
    f.Name = lx.expectIdentifier(ReportMessages::TheFunctionName());
    f.Params = parseParams(lx);
    if (isFunction) {
        lx.expectSymbol(":");
        f.ResultType = lx.expectIdentifier(ReportMessages::TheResultType());
    }
    if (lx.peek().isSymbol(";")) lx.take();
    if (lx.peek().kind != Token::Kind::End) lx.fail(ReportMessages::ExtraAtEnd(lx.peek().text));
    return f;
}

// Expects the lexer at "begin" and leaves it just after "end", so the caller deals with the ";" or
// "." that follows.
std::vector<ReportScript::Call> ReportScript::parseBlock(Lexer& lx)
{
    lx.expectWord("begin");
    std::vector<Call> body;
    for (;;) {
        while (lx.peek().isSymbol(";")) lx.take();
        if (lx.peek().isWord("end")) break;
        Call call;
        // Kept with the call, so Check() can name the line long after the text has been read.
        call.line = lx.peek().line;
        call.name = lx.expectIdentifier(ReportMessages::AStatementOrEnd());
        if (lx.peek().isSymbol(":=")) lx.fail(ReportMessages::ScriptAssignment());
        if (lx.peek().isSymbol("(")) {
            lx.take();
            if (!lx.peek().isSymbol(")")) {
                call.args.push_back(Expression::Parse(lx));
                while (lx.peek().isSymbol(",")) {
                    lx.take();
                    call.args.push_back(Expression::Parse(lx));
                }
            }
            lx.expectSymbol(")");
        }
        body.push_back(std::move(call));
        // The semicolon separates statements, so the last one before "end" may go without it.
        if (!lx.peek().isWord("end")) lx.expectSymbol(";");
    }
    lx.take();
    return body;
}

ReportScript ReportScript::Parse(const QString& text)
{
    ReportScript script;
    // A blank text is a valid script with nothing in it, and RunMain() then does nothing.
    if (Trim(text).isEmpty()) return script;
    Lexer lx(text);
    while (lx.peek().isWord("procedure")) {
        lx.take();
        Procedure p;
        // Copied before the lexer moves on, so a repeated name is reported where it stands and not
        // after the body.
        const Token nameToken = lx.peek();
        p.name = lx.expectIdentifier(ReportMessages::TheProcedureName());
        p.paramCount = int(parseParams(lx).size());
        lx.expectSymbol(";");
        p.body = parseBlock(lx);
        lx.expectSymbol(";");
        const QString key = UpperCase(p.name);
        if (script.procedures_.contains(key)) Lexer::failAt(nameToken, ReportMessages::ProcedureRepeated(p.name));
        script.procedures_.insert(key, std::move(p));
    }
    if (!lx.peek().isWord("begin")) lx.fail(ReportMessages::MainBlockExpected());
    script.main_ = parseBlock(lx);
    lx.expectSymbol(".");
    if (lx.peek().kind != Token::Kind::End) lx.fail(ReportMessages::ExtraAfterEnd(lx.peek().text));
    return script;
}

bool ReportScript::HasProcedure(const QString& name) const { return procedures_.contains(UpperCase(name)); }

// The callback returns the number of arguments a function takes, or a negative number for an
// unknown name. The script's own procedures are looked up first, as in run(), so one of them hides
// an outside function of the same name.
void ReportScript::Check(const std::function<int(const QString&)>& arity) const
{
    auto checkBody = [&](const std::vector<Call>& body) {
        for (const Call& c : body) {
            const auto own = procedures_.constFind(UpperCase(c.name));
            const int expected = own != procedures_.constEnd() ? own->paramCount : arity(c.name);
            if (expected < 0)
                throw EReportError(ReportMessages::ScriptUnknownCall(c.line, c.name));
            if (expected != int(c.args.size()))
                throw EReportError(ReportMessages::ScriptCallArguments(c.line, c.name, expected, c.args.size()));
        }
    };
    for (const Procedure& p : procedures_) checkBody(p.body);
    checkBody(main_);
}

void ReportScript::RunMain(ExpressionScope& scope) const { run(main_, scope, 0); }

void ReportScript::Run(const QString& procedure, ExpressionScope& scope) const
{
    const auto p = procedures_.constFind(UpperCase(procedure));
    if (p == procedures_.constEnd())
        throw EReportError(ReportMessages::ScriptProcedureMissing(procedure));
    run(p->body, scope, 0);
}

void ReportScript::run(const std::vector<Call>& body, ExpressionScope& scope, int depth) const
{
    // The block started from outside is at depth 0, so nested calls run down to depth 64 and the
    // next one throws before it exhausts the stack.
    if (depth > kMaxCallDepth)
        throw EReportError(ReportMessages::ScriptTooDeep());
    for (const Call& c : body) {
        const auto own = procedures_.constFind(UpperCase(c.name));
        if (own != procedures_.constEnd()) {
            run(own->body, scope, depth + 1);
            continue;
        }
        QList<Variant> args;
        // Arguments are evaluated from left to right, just before the call, so they see what
        // earlier statements changed in the scope.
        for (const Expression& a : c.args) args.append(a.Evaluate(scope));
        scope.CallFunction(c.name, args);
    }
}
