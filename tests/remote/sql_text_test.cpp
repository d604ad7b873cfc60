// Reading query texts: parameter markers and the one-SELECT rule, on texts alone.
#include "remote/ParamMarkers.h"
#include "remote/SelectGuard.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The expected names come in the order the markers stand in the text, spelled as written there.
struct MarkerCase {
    const char* text;
    QStringList names;
};

TEST(ParamMarkers, AreFoundOutsideLiteralsCommentsAndCasts)
{
    // Each row pairs real markers with look-alikes. The second colon of x::int must not start a
    // marker named int, and the doubled quote in 'it''s :no' leaves the literal open, so only b is
    // found. The names are not merged: :p and :P give two entries.
    const MarkerCase cases[] = {
        {"WHERE COD_EMPR = :COD_EMPR\nAND COD_CLIE = :cod_clie", {"COD_EMPR", "cod_clie"}},
        {"where cod_empr = :codempr\n  and cod_conc = :codconc", {"codempr", "codconc"}},
        {"SELECT ':no', \":no\" FROM t -- :no\nWHERE /* :no */ a = :si", {"si"}},
        {"SELECT x::int FROM t WHERE a = :P_COD_EMPR", {"P_COD_EMPR"}},
        {"WHERE a = :p OR b = :P", {"p", "P"}},
        {"SELECT 'it''s :no' FROM t WHERE a=:b", {"b"}},
    };
    for (const MarkerCase& c : cases) EXPECT_EQ(ParamMarkerNames(QString::fromUtf8(c.text)), c.names) << c.text;
}

TEST(ParamMarkers, FromTextMakesOneParameterPerNameInOrder)
{
    // The three markers yield two parameters, because names match without regard to case here. The
    // first spelling, PCODEMPR, stays and :pcodempr adds nothing.
    TParams p = ParamsFromText(QStringLiteral("WHERE a = :PCODEMPR AND b = :pcodclie OR c = :pcodempr"), FieldType::Int16);
    ASSERT_EQ(p.Count(), 2);
    EXPECT_EQ(p[0].Name(), u"PCODEMPR");
    EXPECT_EQ(p[1].Name(), u"pcodclie");
    EXPECT_EQ(p[1].DataType(), FieldType::Int16);

    // Values go in by position, so 7 lands in PCODEMPR and 12 in pcodclie.
    p.SetValues({7, 12});
    EXPECT_EQ(p.ParamByName(QStringLiteral("PCODCLIE")).Value().AsInteger(), 12);
    // ParamByName must give access to the stored parameter, not a copy, or p[0] would still read
    // 7.
    p.ParamByName(QStringLiteral("pcodempr")).SetValue(9);
    EXPECT_EQ(p[0].Value().AsInteger(), 9);

    // Three values for two parameters are refused. An unknown name raises the same error type,
    // while an index past the last, 1, raises the list error.
    EXPECT_THROW(p.SetValues({1, 2, 3}), EDatabaseError);
    EXPECT_THROW(p.ParamByName(QStringLiteral("otro")), EDatabaseError);
    EXPECT_THROW(p[2], EListError);
}

struct GuardCase {
    SqlDialect dialect;
    const char* text;
    const char* refusal;  // nullptr: accepted
};

TEST(SelectGuard, AcceptsOneSelectAndRefusesEverythingElse)
{
    const SqlDialect S = SqlDialect::SQLite, P = SqlDialect::Postgres;
    // Keywords count only as whole words outside quotes and comments, so updated_at passes and FOR
    // UPDATE does not. Empty statements after the SELECT are allowed. In E'\';' the escaped quote
    // keeps the semicolon inside the literal; in E'\'' the next quote closes it, so the DELETE
    // that follows is a second statement.
    const GuardCase cases[] = {
        {S, "SELECT 1", nullptr},
        {P, "  select * from t ;  ;", nullptr},
        {S, "-- consulta\nWITH x AS (SELECT 1 AS a) SELECT a FROM x", nullptr},
        {P, "SELECT 'DELETE; UPDATE', \"insert\" FROM t", nullptr},
        {S, "SELECT nowhere_x, updated_at, deleted FROM t\r\n WHERE 1=0", nullptr},
        {P, "SELECT $$a; DELETE FROM t$$ AS x", nullptr},
        {P, "SELECT E'\\';' AS x", nullptr},
        {S, "SELECT [a;b], `c'd` FROM t", nullptr},
        {P, "SELECT $é$a; b$é$, $_1$x$_1$, ñandú, a$b FROM año", nullptr},
        {S, "SELECT ñandú, 'x' || :p FROM año WHERE a = :p", nullptr},
        {P, "SELECT 1 /* a /* b */ ; */ FROM t", nullptr},
        {P, "SELECT x::int, 2.5e3 FROM t -- a\r\n", nullptr},
        {S, "", "vacía"},
        {P, "  ;  -- nada", "vacía"},
        {S, "DELETE FROM t", "'DELETE'"},
        {P, "update t set a = 1", "'update'"},
        {S, "PRAGMA writable_schema = ON", "'PRAGMA'"},
        {S, "ATTACH DATABASE 'otra.db' AS otra", "'ATTACH'"},
        {P, "DROP TABLE t", "'DROP'"},
        {S, "SELECT 1; DELETE FROM t", "más de una sentencia"},
        {P, "SELECT 1 /* ; */ ; DROP TABLE t", "más de una sentencia"},
        {P, "SELECT E'\\'' ; DELETE FROM t", "más de una sentencia"},
        {P, "WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d", "'DELETE'"},
        {P, "SELECT * INTO copia FROM t", "'INTO'"},
        {P, "SELECT * FROM t FOR UPDATE", "'UPDATE'"},
        {S, "WITH x AS (SELECT 1) INSERT INTO t SELECT * FROM x", "'INSERT'"},
        {S, "(SELECT 1)", "'('"},
    };
    for (const GuardCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (!c.refusal) {
            EXPECT_NO_THROW(RequireSingleSelect(ScanSql(text, c.dialect))) << c.text;
            continue;
        }
        try {
            RequireSingleSelect(ScanSql(text, c.dialect));
            // This failure does not stop the test, so the remaining rows still run.
            ADD_FAILURE() << "aceptada: " << c.text;
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith(u"Consulta rechazada: solo se admite una sentencia SELECT")) << e.what();
            // The refused word is quoted as the query spelled it, hence 'update' in lower case.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.refusal))) << c.text << " -> " << e.what();
        }
    }
}

TEST(SelectGuard, UnclosedLiteralOrCommentIsAnError)
{
    // The error comes from ScanSql itself, before the one-SELECT rule is applied.
    for (const char* text : {"SELECT 'abc FROM t", "SELECT 1 /* sin cerrar", "SELECT \"x FROM t"})
        EXPECT_THROW(ScanSql(QString::fromUtf8(text), SqlDialect::SQLite), EDatabaseError) << text;
    // The dollar-quoted literal needs the Postgres dialect, so it stands apart from the loop.
    EXPECT_THROW(ScanSql(QStringLiteral("SELECT $x$ abc"), SqlDialect::Postgres), EDatabaseError);
}

}  // namespace
