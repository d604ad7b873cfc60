/*
 * Checks the text, number, date and string-list helpers against fixed expected values. Most tests
 * call a helper directly, while integer parsing and float masks take their rows from tables
 * instantiated right after the test body. The number and date helpers depend on one process-wide
 * settings object, so a test that assigns to it holds a guard that puts the saved copy back. Tests
 * without the guard expect the defaults, with a point for decimals and a comma for thousands.
 */
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/Text.h"

#include <gtest/gtest.h>

namespace {

// Restores the process-wide formats after a test changes them.
struct FormatGuard {
    // Copied when the guard is built, so it must be declared before the first assignment to the
    // settings. The destructor also runs when an assertion or an exception ends the test early.
    FormatSettings saved = formatSettings();
    ~FormatGuard() { formatSettings() = saved; }
};

TEST(Trim, RemovesControlCharactersAndBlanksOnly)
{
    // The trailing \x01 goes together with the tab and line ends, while the blank between a and b
    // stays, because only the ends are trimmed.
    EXPECT_EQ(Trim(QStringLiteral("\t\r\n a b \x01")), QStringLiteral("a b"));
    EXPECT_EQ(Trim(QString(QChar(0)) + QStringLiteral("x") + QChar(0x20)), QStringLiteral("x"));
    // U+00A0 is above U+0020: it stays.
    EXPECT_EQ(Trim(QString(QChar(0xA0)) + QStringLiteral("x")), QString(QChar(0xA0)) + QStringLiteral("x"));
    EXPECT_EQ(TrimLeft(QStringLiteral("  x  ")), QStringLiteral("x  "));
    EXPECT_EQ(TrimRight(QStringLiteral("  x  ")), QStringLiteral("  x"));
}

TEST(UpperCase, ChangesOnlyAsciiLetters)
{
    EXPECT_EQ(UpperCase(QStringLiteral("and ñandú")), QStringLiteral("AND ñANDú"));
    EXPECT_EQ(LowerCase(QStringLiteral("ÁB")), QStringLiteral("Áb"));
    EXPECT_TRUE(SameText(QStringLiteral("Np"), QStringLiteral("nP")));
}

// The value is compared only when ok is true; in the refused rows its 0 is a filler.
struct IntCase { const char* text; bool ok; int value; };

class StrToIntCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntCases, ParsesAsTheRuntime)
{
    const IntCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    if (c.ok) {
        EXPECT_EQ(StrToInt(text), c.value);
    } else {
        try {
            StrToInt(text);
            FAIL() << "accepted " << c.text;
        } catch (const EConvertError& e) {
            // The message has to quote the input unchanged, so for the empty text it must contain
            // two adjacent quotes.
            EXPECT_TRUE(e.Message().contains(u'\'' + text + u'\''));
        }
    }
}

// Blanks are accepted in front but not behind. The lowest int is written as a subtraction because
// the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Table, StrToIntCases, ::testing::Values(
    IntCase{"12", true, 12}, IntCase{"-7", true, -7}, IntCase{"+3", true, 3}, IntCase{"  42", true, 42},
    IntCase{"2147483647", true, 2147483647}, IntCase{"-2147483648", true, -2147483647 - 1},
    IntCase{"2147483648", false, 0}, IntCase{"", false, 0}, IntCase{"12 ", false, 0}, IntCase{"1a", false, 0},
    IntCase{"-", false, 0}, IntCase{"1.5", false, 0}));

TEST(Float, TextFollowsTheDecimalSeparator)
{
    FormatGuard g;
    EXPECT_EQ(FloatToStr(150), QStringLiteral("150"));
    EXPECT_EQ(FloatToStr(100.0001), QStringLiteral("100.0001"));
    EXPECT_EQ(FloatToStr(1e20), QStringLiteral("1E20"));
    formatSettings().DecimalSeparator = u',';
    formatSettings().ThousandSeparator = u'.';
    EXPECT_EQ(FloatToStr(2.5), QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("2,5")), 2.5);
    // The point is now the thousands mark, and parsing raises on it here instead of skipping it.
    EXPECT_THROW(StrToFloat(QStringLiteral("2,5.1")), EConvertError);
    // Inside a mask the comma and the point are fixed symbols; only the output takes its
    // separators from the settings.
    EXPECT_EQ(FormatFloat(QStringLiteral("###,###,##0.0000"), 1234.5), QStringLiteral("1.234,5000"));
}

struct MaskCase { const char* mask; double value; const char* text; };

class FormatFloatCases : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatFloatCases, AppliesTheMask)
{
    const MaskCase c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.text));
}

// Semicolons split a mask into positive, negative and zero sections. With 0.00;(0.00), -3 gives
// (3.00): the section brings its own sign marks, so no minus is added. A quoted semicolon does not
// split. Rounding can open a new group, as 999.999 becomes 1,000.00.
INSTANTIATE_TEST_SUITE_P(Table, FormatFloatCases, ::testing::Values(
    MaskCase{"###,###,##0.0000", 1234.5, "1,234.5000"}, MaskCase{"###,###,##0.0000", 0, "0.0000"},
    MaskCase{"###,###,##0.0000", -1234567.12345, "-1,234,567.1235"}, MaskCase{"#,##0.00", 999.999, "1,000.00"},
    MaskCase{"0.##", 2.5, "2.5"}, MaskCase{"0.##", 2, "2"}, MaskCase{"#", 0, ""}, MaskCase{"000", 7, "007"},
    MaskCase{"0.00;(0.00)", -3, "(3.00)"}, MaskCase{"0;-0;'cero'", 0, "cero"}, MaskCase{"\"$\"0", 5, "$5"},
    MaskCase{"#,##0", 1234567, "1,234,567"}, MaskCase{"000,000", 12, "000,012"},
    MaskCase{"0;(0);'cero';'otro'", 0, "cero"}, MaskCase{"'a;b' 0", 7, "a;b 7"}));

TEST(FormatNumberSpec, TwoDecimalsWithThousands)
{
    EXPECT_EQ(FormatNumberSpec(QStringLiteral("%2.2n"), 1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(FormatNumberSpec(QStringLiteral("%2.2f"), 1234.5), QStringLiteral("1234.50"));
}

TEST(Dates, FormatAndParseWithTheShortDateFormat)
{
    FormatGuard g;
    const QDateTime dt(QDate(2024, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/MM/yyyy"), dt), QStringLiteral("07/03/2024"));
    // The place of m decides its meaning: between day and year it is the month, after hh it is the
    // minutes.
    EXPECT_EQ(FormatDateTime(QStringLiteral("d/m/yy hh:mm:ss"), dt), QStringLiteral("7/3/24 14:05:09"));
    EXPECT_EQ(DateTimeToStr(dt), QStringLiteral("07/03/2024 14:05:09"));
    EXPECT_EQ(StrToDate(QStringLiteral("7/3/2024")).date(), QDate(2024, 3, 7));
    EXPECT_EQ(StrToDateTime(QStringLiteral("07/03/2024 14:05")).time(), QTime(14, 5));
    // Well-formed text for a day that the calendar lacks must raise, not roll over into March.
    EXPECT_THROW(StrToDate(QStringLiteral("31/02/2024")), EConvertError);
    EXPECT_THROW(StrToDate(QStringLiteral("hoy")), EConvertError);
    formatSettings().ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    formatSettings().DateSeparator = u'-';
    EXPECT_EQ(StrToDate(QStringLiteral("2024-03-07")).date(), QDate(2024, 3, 7));
    EXPECT_EQ(DateToStr(dt), QStringLiteral("2024-03-07"));
}

TEST(StringList, TextJoinsWithCrLfAndSplitsBack)
{
    StringList l;
    l.Add(QStringLiteral("SELECT *"));
    l.Add(QString());
    l.Add(QStringLiteral("FROM T"));
    EXPECT_EQ(l.Text(), QStringLiteral("SELECT *\r\n\r\nFROM T\r\n"));
    StringList back;
    back.SetText(l.Text());
    // The CR LF after the last item must not come back as a fourth, empty item.
    EXPECT_EQ(back, l);
    back.SetText(QStringLiteral("a\nb\rc"));
    EXPECT_EQ(back.Count(), 3);
    // The search ignores case: "B" finds the "b" that was split off at the lone LF.
    EXPECT_EQ(back.IndexOf(QStringLiteral("B")), 1);
    back.Delete(0);
    EXPECT_EQ(back[0], QStringLiteral("b"));
    EXPECT_THROW(back.Delete(5), EListError);
}

}  // namespace
