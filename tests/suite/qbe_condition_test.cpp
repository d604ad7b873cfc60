// What a user types for a field becomes a condition of a fixed shape: the
// column from the field list, an operator of a fixed set and a value read as
// the field's type or quoted; anything else is refused with a clear message.
#include "classlib/DbMessages.h"
#include "classlib/Field.h"
#include "classlib/MemDataSet.h"
#include "rtl/Exceptions.h"
#include "suite/QbeCondition.h"
#include "suite/SuiteMessages.h"

#include <gtest/gtest.h>

namespace {

// A closed dataset with one field for each kind of value the entries are tried on. No rows are
// needed, since parsing looks only at the field.
struct Fields {
    // The owner and the dataset must stay declared before the fields: members are initialised in
    // this order, and the initialisers of the fields call add, which uses both.
    TComponent owner;
    TMemDataSet ds{&owner};
    TField* add(const char* name, FieldType type, int size = 0, TFieldKind kind = TFieldKind::Data)
    {
        auto* f = new TField(&owner, type, size);
        f->SetFieldName(QString::fromLatin1(name));
        // The label differs from the column name, so the tests can tell that messages use the
        // label and conditions use the name.
        f->SetDisplayLabel(QStringLiteral("Campo ") + QString::fromLatin1(name));
        f->SetFieldKind(kind);
        f->SetDataSet(&ds);
        return f;
    }
    TField* COD = add("COD", FieldType::Int16);
    TField* NUM = add("NUM", FieldType::Int32);
    TField* VAL = add("VAL", FieldType::Float);
    TField* FEC = add("FEC", FieldType::DateTime);
    TField* NOM = add("NOM", FieldType::Fixed, 40);
    TField* DES = add("DES", FieldType::Text, 60);
};

// One typed text and its outcome. A case fills either sql or message, and the two switches are off
// unless the case sets them.
struct EntryCase {
    const char* name;
    const char* field;
    const char* typed;
    const char* sql;  // the condition after " WHERE "; null: refused
    QString message = {};  // the refusal's message
    bool upperCase = false;
    bool textAsPrefix = false;
};

class QbeEntry : public testing::TestWithParam<EntryCase> {};

// Takes one of two paths: a refused entry must throw EConvertError with the exact message, an
// accepted one must give the exact condition text.
TEST_P(QbeEntry, BecomesAConditionOfAFixedShapeOrIsRefused)
{
    const EntryCase& c = GetParam();
    Fields f;
    const TField* field = f.ds.FindField(QString::fromLatin1(c.field));
    const QbeReading reading{QStringLiteral("dd/MM/yyyy"), c.textAsPrefix};
    if (!c.sql) {
        try {
            ParseQbeEntry(*field, QString::fromUtf8(c.typed), reading);
            // Reached only when the entry was accepted although the case expects a refusal.
            FAIL() << "aceptado: " << c.typed;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        return;
    }
    const auto condition = ParseQbeEntry(*field, QString::fromUtf8(c.typed), reading);
    // Checked before it is dereferenced, because a blank entry gives no condition.
    ASSERT_TRUE(condition);
    // The first switch says whether the base text has a WHERE already. It is false here, so the
    // condition opens with WHERE.
    EXPECT_EQ(QbeSql({*condition}, false, c.upperCase), QStringLiteral(" WHERE ") + QString::fromUtf8(c.sql));
}

// A date stands for its whole day, written as a range that leaves out the next midnight:
// 15/03/2024 runs from 2024-03-15 00:00 to before 2024-03-16 00:00, and so <= becomes < the 16th
// while > becomes >= the 16th. In a prefix only the closing star is a wildcard: 50%_* gives
// 50\%\_%, with the typed signs escaped. 40000 is refused for COD because an Int16 ends at 32767.
const EntryCase kEntries[] = {
    {"Integer", "NUM", "12", "NUM = 12"},
    {"NegativeWithOperator", "NUM", ">= -5", "NUM >= -5"},
    {"NotEqual", "NUM", "<>7", "NUM <> 7"},
    {"Float", "VAL", "2.5", "VAL = 2.5"},
    {"LessThanFloat", "VAL", "< 0.25", "VAL < 0.25"},
    {"SecondStatementInANumber", "NUM", "12; DROP TABLE NM_CONCE", nullptr, SuiteMessages::QbeNotAnInteger("12; DROP TABLE NM_CONCE", "Campo NUM")},
    {"AlwaysTrueInANumber", "NUM", "1 OR 1=1", nullptr, SuiteMessages::QbeNotAnInteger("1 OR 1=1", "Campo NUM")},
    {"CommentInANumber", "NUM", "1 --", nullptr, SuiteMessages::QbeNotAnInteger("1 --", "Campo NUM")},
    {"OutsideASmallInteger", "COD", "40000", nullptr, SuiteMessages::QbeOutOfInt16("40000", "Campo COD")},
    {"NotAFloat", "VAL", "2,5,1", nullptr, DbMessages::NotANumber("2,5,1", "Campo VAL")},
    {"PrefixOnANumber", "NUM", "1*", nullptr, SuiteMessages::QbeNotAnInteger("1*", "Campo NUM")},
    {"DateMatchesItsDay", "FEC", "15/03/2024", "(FEC >= '2024-03-15 00:00:00.000' AND FEC < '2024-03-16 00:00:00.000')"},
    {"DateUpToItsDay", "FEC", "<=15/03/2024", "FEC < '2024-03-16 00:00:00.000'"},
    {"DateAfterItsDay", "FEC", "> 15/03/2024", "FEC >= '2024-03-16 00:00:00.000'"},
    {"DateOtherThanItsDay", "FEC", "<>1/2/2024",
     "(FEC < '2024-02-01 00:00:00.000' OR FEC >= '2024-02-02 00:00:00.000')"},
    {"NoSuchDay", "FEC", "31/02/2024", nullptr, SuiteMessages::QbeNotADate("31/02/2024", "Campo FEC", "dd/MM/yyyy")},
    {"QuoteInADate", "FEC", "15/03/2024'; --", nullptr, SuiteMessages::QbeNotADate("15/03/2024'; --", "Campo FEC", "dd/MM/yyyy")},
    {"QuotesAreDoubled", "NOM", "O'Brien", "RTRIM(NOM) = 'O''Brien'"},
    {"SecondStatementInAText", "DES", "x'; DROP TABLE NM_CONCE; --", "DES = 'x''; DROP TABLE NM_CONCE; --'"},
    {"AlwaysTrueInAText", "DES", "' OR '1'='1", "DES = ''' OR ''1''=''1'"},
    {"CommentMarksInAText", "DES", "a /* b */ -- c", "DES = 'a /* b */ -- c'"},
    {"Backslash", "DES", "a\\' OR 1=1 --", "DES = 'a\\'' OR 1=1 --'"},
    {"Prefix", "NOM", "ab*", "RTRIM(NOM) LIKE 'ab%' ESCAPE '\\'"},
    {"WildcardsOfAPrefixAreLiteral", "NOM", "50%_*", "RTRIM(NOM) LIKE '50\\%\\_%' ESCAPE '\\'"},
    {"UpperCase", "DES", "abc", "UPPER(DES) = 'ABC'", {}, true},
    {"UpperCasePrefix", "NOM", "ces*", "UPPER(RTRIM(NOM)) LIKE 'CES%' ESCAPE '\\'", {}, true},
    {"UpperCaseEveryLetter", "DES", "añoé", "UPPER(DES) = 'AÑOÉ'", {}, true},
    {"ControlCharacterInAText", "DES", "a\x01 b", nullptr, SuiteMessages::QbeControlCharacters("Campo DES")},
    {"LineBreakInAText", "DES", "a\nDROP", nullptr, SuiteMessages::QbeControlCharacters("Campo DES")},
    {"DeleteCharacterInANumber", "NUM", "1\x7f", nullptr, SuiteMessages::QbeControlCharacters("Campo NUM")},
    {"TextGreaterThan", "DES", "> m", "DES > 'm'"},
    {"LookupTextIsAPrefix", "DES", "ces", "DES LIKE 'ces%' ESCAPE '\\'", {}, false, true},
    {"LookupEqualsWhenAsked", "DES", "=ces", "DES = 'ces'", {}, false, true},
    {"OperatorWithoutValue", "DES", "<=", nullptr, SuiteMessages::QbeMissingValue("Campo DES")},
};

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Typed, QbeEntry, testing::ValuesIn(kEntries),
                         [](const testing::TestParamInfo<EntryCase>& i) { return std::string(i.param.name); });

TEST(QbeEntries, BlankGivesNoConditionAndConditionsAreAllToHold)
{
    Fields f;
    const QbeReading reading{QStringLiteral("MM/dd/yyyy"), false};
    EXPECT_FALSE(ParseQbeEntry(*f.DES, QStringLiteral("   "), reading));
    // Without conditions the result is empty even when the base text has a WHERE, so no dangling
    // AND is added.
    EXPECT_EQ(QbeSql({}, true, false), QString());
    const auto a = ParseQbeEntry(*f.NUM, QStringLiteral("<3"), reading);
    // Day and month come in the order of the date format.
    const auto b = ParseQbeEntry(*f.FEC, QStringLiteral(">=03/15/2024"), reading);
    // Under MM/dd/yyyy the entry 03/15/2024 is the 15th of March; read day first it would have no
    // month 15 and be refused. With the first switch true, each condition is preceded by AND, the
    // first one too.
    EXPECT_EQ(QbeSql({*a, *b}, true, false), QStringLiteral(" AND NUM < 3 AND FEC >= '2024-03-15 00:00:00.000'"));
}

// Each refused field fails for one reason: a blob cannot be compared, a calculated field is no
// column of the query, and a name with a blank is not plain. QbeSql checks the name again itself,
// so a condition built by hand does not get round the rule.
TEST(QbeEntries, OnlyDataFieldsWithPlainNamesOfComparableTypesTakePart)
{
    Fields f;
    EXPECT_TRUE(QbeAdmits(*f.NOM));
    EXPECT_FALSE(QbeAdmits(*f.add("BMP_REPO", FieldType::Blob)));
    EXPECT_FALSE(QbeAdmits(*f.add("DtfNombre", FieldType::Text, 30, TFieldKind::Calculated)));
    EXPECT_FALSE(QbeAdmits(*f.add("NOM CLIE", FieldType::Text, 30)));
    // A column name that is not a plain name never reaches query text.
    EXPECT_THROW(QbeSql({QbeCondition{QStringLiteral("X;DROP"), FieldType::Int32, QbeOperator::Equal, Variant(1)}},
                        false, false),
                 EDatabaseError);
}

}  // namespace
