// Expressions of the template language against a scope with fixed values.
#include "report/Expression.h"
#include "report/ReportMessages.h"
#include "report/ReportError.h"
#include "report/Script.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

class FixedScope : public ExpressionScope {
public:
    // Keys have the form "dataSet.field". An unknown key gives an empty Variant, the same as the
    // null COD_PROT, so a misspelt field in a case behaves as null and raises no error.
    Variant FieldValue(const QString& dataSet, const QString& field) override { return fields.value(dataSet + u'.' + field); }
    // Unlike fields, an unknown name throws. The type-error test below relies on this.
    Variant Value(const QString& name) override
    {
        if (!values.contains(name)) throw EReportError("variable desconocida " + name);
        return values.value(name);
    }
    int Count(const QString& band) override { return band == u"MasterData1" ? 3 : 0; }
    Variant CallFunction(const QString& name, const QList<Variant>& args) override
    {
        // Notes the name and the number of arguments, not their values: Consultar(1, 'a') becomes
        // "Consultar/2".
        calls << name + u'/' + QString::number(args.size());
        return Variant(QStringLiteral("r"));
    }

    // COD_PROT is null on purpose, for the cases that compare or convert a null. NOMBRE has blanks
    // at both ends for Trim.
    QHash<QString, Variant> fields{{"Q.LIB_APOR", QStringLiteral("S")},
                                   {"Q.COD_PROT", Variant()},
                                   {"Q.TIP_PROC", QStringLiteral("C")},
                                   {"Q.NOMBRE", QStringLiteral("  Norte ")},
                                   {"Q.VALOR", 1234.5}};
    QHash<QString, Variant> values{{"gStX", QStringLiteral("abc")}, {"PAGE#", 2}};
    QStringList calls;
};

struct Case {
    const char* name;
    const char* expression;
    // A Variant, so that a case fixes the type of the result as well as its value: qint64(5) and
    // 5.0 are different expectations.
    Variant expected;
};

class Expressions : public ::testing::TestWithParam<Case> {};

TEST_P(Expressions, Evaluate)
{
    FixedScope scope;
    const Variant v = Expression::Parse(QString::fromUtf8(GetParam().expression)).Evaluate(scope);
    // Checked apart from the text, because an integer and a real number can read the same once
    // they are turned into text.
    EXPECT_EQ(v.type(), GetParam().expected.type()) << v.AsString().toStdString();
    EXPECT_EQ(v.AsString(), GetParam().expected.AsString());
}

// The precedence cases choose values where a wrong order gives another result. "not 1 > 2" is (not
// 1) > 2 and false; as not (1 > 2) it would be true. "(1 = 1) or (1 = 2) and (1 = 2)" is true
// because "and" goes first; read from left to right it would be false. A null equals both '' and
// 0, and IntToStr turns it into "0".
INSTANTIATE_TEST_SUITE_P(
    Report, Expressions,
    ::testing::Values(Case{"IifOnAngleField", "Iif(<Q.\"LIB_APOR\">='S','SI','NO')", QStringLiteral("SI")},
                      Case{"IifElse", "Iif(<Q.\"TIP_PROC\"> = 'N', 'Proceso Normal', 'Proceso de Cierre')", QStringLiteral("Proceso de Cierre")},
                      Case{"NullCodeIsZero", "IntToStr(<Q.\"COD_PROT\">)+' '+'x'", QStringLiteral("0 x")},
                      Case{"NullEqualsEmpty", "Q.\"COD_PROT\" = ''", true},
                      Case{"NullEqualsZero", "Q.\"COD_PROT\" = 0", true},
                      Case{"FormatFloat", "FormatFloat('#,##0.00', Q.\"VALOR\")", QStringLiteral("1,234.50")},
                      Case{"TrimUpper", "UpperCase(Trim(Q.\"NOMBRE\"))", QStringLiteral("NORTE")},
                      Case{"Variable", "<gStX> + gStX", QStringLiteral("abcabc")},
                      Case{"EngineValue", "IntToStr(PAGE#)", QStringLiteral("2")},
                      Case{"Count", "COUNT(MasterData1)", 3},
                      Case{"Numbers", "1 + 2.5 + -1", 2.5},
                      Case{"Integers", "2 + 3", qint64(5)},
                      Case{"NumberPlusText", "1 + 'a'", QStringLiteral("1a")},
                      Case{"QuoteInText", "'it''s'", QStringLiteral("it's")},
                      Case{"Comparisons", "(1 < 2) and (2 <= 2) and (3 > 2) and (3 >= 3) and (1 <> 2)", true},
                      Case{"TextComparison", "'abc' < 'abd'", true},
                      Case{"NotBindsTightest", "not 1 > 2", false},
                      Case{"OrAndPrecedence", "(1 = 1) or (1 = 2) and (1 = 2)", true},
                      Case{"Booleans", "not False and True", true},
                      Case{"Registered", "Consultar(1, 'a')", QStringLiteral("r")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExpressionValues, FieldOnItsOwnIsKnownForItsDisplayText)
{
    QString ds, field;
    // The names come back without their quotes.
    EXPECT_TRUE(Expression::Parse("QryNmYelvo.\"COD_CLIE\"").IsField(&ds, &field));
    EXPECT_EQ(ds, "QryNmYelvo");
    EXPECT_EQ(field, "COD_CLIE");
    // Angle brackets change nothing here, and the two output pointers may be left out.
    EXPECT_TRUE(Expression::Parse("<ds.\"F\">").IsField());
    // Joining even an empty text makes it a computed value and no longer a field on its own,
    // although it would print the same characters.
    EXPECT_FALSE(Expression::Parse("ds.\"F\" + ''").IsField());
    // The search goes into the arguments of functions, not just the outermost name.
    EXPECT_TRUE(Expression::Parse("IntToStr(TOTALPAGES#)").Reads("TOTALPAGES#"));
    EXPECT_FALSE(Expression::Parse("PAGE#").Reads("TOTALPAGES#"));
}

TEST(ExpressionValues, TypeErrorsAreReportErrors)
{
    FixedScope scope;
    EXPECT_THROW(Expression::Parse("IntToStr('x')").Evaluate(scope), EReportError);
    // The error comes from the scope and passes through Evaluate with its type unchanged.
    EXPECT_THROW(Expression::Parse("nada").Evaluate(scope), EReportError);
}

struct SyntaxCase {
    const char* name;
    const char* expression;
    // The whole message, with its position and text, so a change of wording in the parser has to
    // be repeated here.
    const char* expected;
};

class ExpressionSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(ExpressionSyntax, SaysWhereItBroke)
{
    try {
        // Nothing is evaluated: each of these mistakes has to be found while parsing, before any
        // data is there.
        Expression::Parse(QString::fromUtf8(GetParam().expression));
        FAIL() << "parsed";
    } catch (const EReportSyntaxError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().expected));
    }
}

// Columns count from 1 and point at the piece that does not fit: in "1 2" the second number is at
// 3, and in the unclosed angle the '+' at 8. For a text without its end it is the opening quote,
// and for a wrong number of arguments the name of the function.
INSTANTIATE_TEST_SUITE_P(Report, ExpressionSyntax,
                         ::testing::Values(SyntaxCase{"Empty", "", "línea 1, columna 1: falta una expresión"},
                                           SyntaxCase{"Trailing", "1 2", "línea 1, columna 3: '2' sobra al final"},
                                           SyntaxCase{"UnclosedText", "'abc", "línea 1, columna 1: texto sin cerrar"},
                                           SyntaxCase{"FieldUnquoted", "Q.COD", "línea 1, columna 3: se esperaba un nombre de campo entre comillas dobles"},
                                           SyntaxCase{"UnclosedAngle", "<Q.\"F\" + 1", "línea 1, columna 8: se esperaba '>'"},
                                           SyntaxCase{"Arity", "Iif(1, 2)", "línea 1, columna 1: Iif lleva 3 argumento(s)"},
                                           SyntaxCase{"BadChar", "1 * 2", "línea 1, columna 3: carácter inesperado '*'"},
                                           SyntaxCase{"CountOfExpression", "COUNT('x')", "línea 1, columna 7: se esperaba el nombre de una banda de datos"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Script ----------------------------------------------------------------------------------

// The script text of the billing templates, line by line, with this system's sender type.
const char* const kBillingScript = "\n\nprocedure MasterData1OnBeforePrint(Sender: TComponent);\nbegin\n  ConsultarQuerys;\nend;\n\nbegin\n\nend.";

TEST(Script, RunsTheBeforePrintProcedureOfTheBillingTemplates)
{
    const ReportScript script = ReportScript::Parse(kBillingScript);
    // Procedure names are found whatever their case.
    EXPECT_TRUE(script.HasProcedure("masterdata1onbeforeprint"));
    // The callback gives the number of parameters of a registered function, or -1 for a name it
    // does not know. ConsultarQuerys takes none, which fits a call without brackets.
    script.Check([](const QString& name) { return name == u"ConsultarQuerys" ? 0 : -1; });
    FixedScope scope;
    // The main block is empty, so nothing is called: declaring a procedure does not run it.
    script.RunMain(scope);
    EXPECT_TRUE(scope.calls.isEmpty());
    script.Run("MasterData1OnBeforePrint", scope);
    EXPECT_EQ(scope.calls, QStringList({"ConsultarQuerys/0"}));
}

TEST(Script, CallsOwnProceduresAndPassesArguments)
{
    // A calls B before B is declared, so calls are resolved by name after the whole text is read.
    // The text also covers both kinds of block comment, a line comment, an empty statement and a
    // last statement without ';'.
    const ReportScript script = ReportScript::Parse(
        "{ comment } procedure A; begin Hacer(1 + 1, 'x'); B end;\n"
        "procedure B; begin (* other *) Hacer(gStX, PAGE#); ; end;\n"
        "begin A; // main\nend.");
    FixedScope scope;
    script.RunMain(scope);
    // Main runs A, A calls Hacer and then B, and B calls Hacer again. B itself is not in the list,
    // since the script's own procedures never reach the scope.
    EXPECT_EQ(scope.calls, QStringList({"Hacer/2", "Hacer/2"}));
}

TEST(Script, ChecksCallsAgainstRegisteredFunctionsWithTheirLine)
{
    const ReportScript script = ReportScript::Parse("procedure P;\nbegin\n  Bien;\n  Mal(1);\nend;\nbegin P end.");
    try {
        script.Check([](const QString& name) { return name == u"Bien" ? 0 : -1; });
        FAIL();
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), ReportMessages::ScriptUnknownCall(4, "Mal"));
    }
    try {
        // Now every name is known and takes no arguments. Bien passes, and Mal(1) is refused with
        // 0 expected and 1 given.
        script.Check([](const QString&) { return 0; });
        FAIL();
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), ReportMessages::ScriptCallArguments(4, "Mal", 0, 1));
    }
}

TEST(Script, StopsAProcedureThatCallsItself)
{
    const ReportScript script = ReportScript::Parse("procedure P; begin P end; begin P end.");
    FixedScope scope;
    // Endless calls have to end in an ordinary report error that the host can catch, not by using
    // up the stack.
    EXPECT_THROW(script.RunMain(scope), EReportError);
}

struct ScriptSyntaxCase {
    const char* name;
    const char* text;
    const char* expected;
};

class ScriptSyntax : public ::testing::TestWithParam<ScriptSyntaxCase> {};

TEST_P(ScriptSyntax, SaysTheLine)
{
    try {
        // Parsing alone has to find the mistake; no procedure is run.
        ReportScript::Parse(QString::fromUtf8(GetParam().text));
        FAIL() << "parsed";
    } catch (const EReportSyntaxError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Report, ScriptSyntax,
    ::testing::Values(ScriptSyntaxCase{"NoMain", "procedure P; begin end;", "línea 1, columna 24: se esperaba 'procedure' o el bloque principal 'begin'"},
                      ScriptSyntaxCase{"NoFinalDot", "begin\nend", "línea 2, columna 4: se esperaba '.'"},
                      ScriptSyntaxCase{"MissingSemicolon", "begin\n  A\n  B\nend.", "línea 3, columna 3: se esperaba ';'"},
                      ScriptSyntaxCase{"Assignment", "begin\n  x := 1;\nend.", "línea 2, columna 5: el script no admite asignaciones"},
                      ScriptSyntaxCase{"UnclosedComment", "begin\n{ no end\nend.", "línea 2, columna 1: comentario sin cerrar"},
                      ScriptSyntaxCase{"Repeated", "procedure P; begin end;\nprocedure p; begin end;\nbegin end.",
                                       "línea 2, columna 11: el procedimiento 'p' está repetido"},
                      ScriptSyntaxCase{"AfterEnd", "begin end. x", "línea 1, columna 12: 'x' sobra tras 'end.'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFunctionDeclaration, ReadsNameParametersAndResult)
{
    const ScriptFunction f = ScriptFunction::Parse("function ConsultarQuerys : Boolean;");
    // No brackets are needed when there are no parameters, and the blank before ':' is not part of
    // the name.
    EXPECT_EQ(f.Name, "ConsultarQuerys");
    EXPECT_TRUE(f.Params.isEmpty());
    EXPECT_EQ(f.ResultType, "Boolean");
    // Only the names are kept: A and B share one type, "const" is dropped, and the closing ';' may
    // be missing.
    const ScriptFunction g = ScriptFunction::Parse("procedure Poner(A, B: Integer; const C: String)");
    EXPECT_EQ(g.Params, QStringList({"A", "B", "C"}));
    // An empty result type is what tells a procedure from a function.
    EXPECT_TRUE(g.ResultType.isEmpty());
    // A declaration without a name and one that begins with another keyword are both refused as
    // syntax errors.
    EXPECT_THROW(ScriptFunction::Parse("function : Boolean;"), EReportSyntaxError);
    EXPECT_THROW(ScriptFunction::Parse("var X;"), EReportSyntaxError);
}

}  // namespace
