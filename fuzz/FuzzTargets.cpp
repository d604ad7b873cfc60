/*
 * Holds the table that ties each fuzz target's name to its function, its text pieces and its seed
 * inputs, and hands it out whole or one entry at a time by name. The functions are defined in
 * other source files and declared here by hand, so their signature has to stay that of FuzzTarget.
 * A target that finds a broken rule calls FuzzFail, which turns the rule and the input into a
 * FuzzFinding exception.
 */
#include "FuzzTargets.h"

#include <cstring>

// These stand outside the unnamed namespace so that they name the externally linked definitions;
// inside it they would declare other functions and the table would not link.
void FuzzTokenizer(const std::uint8_t*, std::size_t);
void FuzzFilter(const std::uint8_t*, std::size_t);
void FuzzReportExpression(const std::uint8_t*, std::size_t);
void FuzzReportScript(const std::uint8_t*, std::size_t);
void FuzzQbe(const std::uint8_t*, std::size_t);
void FuzzSqlScanner(const std::uint8_t*, std::size_t);

namespace {

// Each list ends in nullptr because FuzzTargetDef carries no length. ANDAR shares its first three
// letters with AND, and beginsWithAnd counts it as an AND item too.
const char* const kTokenizerPieces[] = {" ", "\"", "AND", "and", "ANDAR", "x", "\t", "\x01", "  ", "\"AND COD > 0\"",
                                        "ñ", "'", nullptr};
// TIP_PARA and x are the names FuzzFilter binds to a column; another name makes its Bind callback
// throw.
const char* const kFilterPieces[] = {"TIP_PARA", " = ", "'P'", " AND ", " OR ", "NOT ", "(", ")", "IS NULL",
                                     "IS NOT NULL", "<>", "<=", ">", "12", "-3.5", "''", "'", " ", "x", nullptr};
const char* const kExpressionPieces[] = {"Iif(", ",", ")", "IntToStr(", "FormatFloat(", "'#,##0.00'", "Trim(",
                                         "<", ">", "ds.\"FIELD\"", "gStNomEmpr", "PAGE#", "COUNT(", "MasterData1",
                                         " and ", " not ", "+", "=", "<>", "1", "1.5", "'a'", "''", "True", "(",
                                         nullptr};
const char* const kScriptPieces[] = {"procedure ", "P", "(Sender: TComponent);", "begin", " ", "end", ";", ".",
                                     "ConsultarQuerys", "(", ")", "'x'", "1", ",", "{", "}", "//", "\n",
                                     "function F(A: Integer; B: String): Boolean;", nullptr};
// Dates are read as dd/MM/yyyy, so 15/03/2024 is a real day and 31/02/2024 is not.
const char* const kQbePieces[] = {"=", "<>", "<", ">=", "*", "'", "''", "\\", "%", "_", ";", "--", "/*", "*/",
                                  "12", "-5", "2.5", "15/03/2024", "31/02/2024", " ", "ñ", "É", "\x01", "\n",
                                  "$$", "$a$", ":p", "?", "E'", "OR 1=1", nullptr};
const char* const kSqlPieces[] = {"SELECT ", "a", " FROM t", " WHERE ", "'", "''", "\"", "[", "]", "`", "$", "$$",
                                  "$a$", "$€$", "E'", "\\", "--", "\r", "\n", "/*", "*/", ";", ":p", ":", "::", "?",
                                  "?1", "@a(", "#a", ")", "(", "1", "1E", "€", "\xc2\xa0", "ñ", " ", "DELETE FROM t",
                                  "INSERT INTO t VALUES (1, 2)", "UPDATE t SET a = 1", "WITH d AS (", "x", nullptr};

const char* const kTokenizerSeeds[] = {"a \"b c\" d", " \"AND x = 1\" y AND z", "\"\"", "\"abierta x y", nullptr};
const char* const kFilterSeeds[] = {"TIP_PARA = 'P' AND x = 12", "NOT (x IS NULL OR TIP_PARA <> 'it''s')", nullptr};
const char* const kExpressionSeeds[] = {"Iif(<ds.\"FIELD\"> = 'a', IntToStr(COUNT(MasterData1)), '')",
                                        "FormatFloat('#,##0.00', 1.5) + Trim(gStNomEmpr)", nullptr};
const char* const kScriptSeeds[] = {"procedure P(Sender: TComponent);\nbegin\n  ConsultarQuerys;\nend;\n\nbegin\nend.",
                                    "begin P(1, 'x') end.", nullptr};
// The first byte picks the field (A: fixed text, B: text, C: integer, D: float,
// E: date), the second the reading (@ plain, A upper-cased, B prefix, C both).
const char* const kQbeSeeds[] = {"A@x'; DROP TABLE t; --", "AAab*", "C@>= -5", "E@<= 15/03/2024",
                                 "BAa\\' OR 1=1 --", "BB50%_", nullptr};
// Several seeds hide a quote inside another token. In [a'] a scanner that missed the brackets
// would open a literal at the quote and take the DELETE after it for text.
const char* const kSqlSeeds[] = {
    "SELECT a FROM t WHERE x = :p", "SELECT @a(') ; DELETE FROM t; --'", "SELECT $a(') ; DELETE FROM t; --'",
    "SELECT [a'] FROM t; DELETE FROM t; --']", "SELECT 1 -- x\r; DELETE FROM t", "SELECT 1 /* /* */ ; DELETE FROM t; */",
    "SELECT E'\\'; DELETE FROM t; --'", "SELECT $€$'$€$, (DELETE FROM t) --'", "WITH d AS (SELECT 1) SELECT * FROM d",
    nullptr};

// A new target needs its prototype above and a row here; the count follows from the array's size.
const FuzzTargetDef kTargets[] = {
    {"tokenizer", FuzzTokenizer, kTokenizerPieces, kTokenizerSeeds},
    {"filter", FuzzFilter, kFilterPieces, kFilterSeeds},
    {"report_expression", FuzzReportExpression, kExpressionPieces, kExpressionSeeds},
    {"report_script", FuzzReportScript, kScriptPieces, kScriptSeeds},
    {"qbe", FuzzQbe, kQbePieces, kQbeSeeds},
    {"sql_scanner", FuzzSqlScanner, kSqlPieces, kSqlSeeds},
};

}  // namespace

// Writes the count unconditionally, so the pointer must not be null. The table is static and stays
// the module's own.
const FuzzTargetDef* FuzzTargets(std::size_t* count)
{
    *count = std::size(kTargets);
    return kTargets;
}

const FuzzTargetDef* FindFuzzTarget(const char* name)
{
    // Bound by reference, since the address returned must point into the static table and not at a
    // loop copy.
    for (const FuzzTargetDef& t : kTargets)
        if (std::strcmp(t.name, name) == 0) return &t;
    return nullptr;
}

void FuzzFail(const char* target, const QString& rule, const QString& input)
{
    // Hex keeps control characters and quotes readable in a log: ñ appears as c3b1. The three
    // texts go in through one arg call, so a %1 inside the rule or its SQL is not replaced in
    // turn.
    throw FuzzFinding(QStringLiteral("%1: %2; input: %3")
                          .arg(QString::fromLatin1(target), rule, QString::fromLatin1(input.toUtf8().toHex()))
                          .toStdString());
}
