/*
 * Runs SepararParametros and checks the two results it leaves: the items in the global list
 * gSlParams, and its own argument, overwritten with the first item that begins with "and" in
 * either case, or emptied when there is none. A call puts a new list in the global, so the tests
 * delete it afterwards. One table covers the splitting rules and a second suite repeats them on
 * long texts.
 */
#include "host/SepararParametros.h"
#include "suite/ContextValues.h"

#include <gtest/gtest.h>

namespace {

struct TokenCase {
    const char* name;
    const char16_t* text;
    QStringList items;
    // What the argument holds after the call, not an extra input.
    const char16_t* and_item;
};

// GoogleTest finds this by name and prints a failing case by its title instead of its bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class SepararParametrosCases : public ::testing::TestWithParam<TokenCase> {
protected:
    // Done here and not in the test body so that a failed assertion does not leave the list to the
    // next case.
    void TearDown() override
    {
        delete gSlParams;
        gSlParams = nullptr;
    }
};

TEST_P(SepararParametrosCases, SplitsAsTheHostExpects)
{
    const TokenCase& c = GetParam();
    QString text = QString::fromUtf16(c.text);
    SepararParametros(text);
    ASSERT_NE(gSlParams, nullptr);
    EXPECT_EQ(gSlParams->lines(), c.items);
    EXPECT_EQ(text, QString::fromUtf16(c.and_item));
}

// Blanks separate items, and a quote where an item begins takes everything up to its closing
// quote: a "b c" d gives a, b c and d. Quoting also keeps a condition whole, where the bare AND
// COD_CLIE = 1 leaves just AND in the text and three items in the list.
const TokenCase kCases[] = {
    {"QuotedItemBetweenPlainOnes", u"a \"b c\" d", {"a", "b c", "d"}, u""},
    {"QuotedConditionGoesWholeAndTrimmed", u"\"  AND COD_CLIE = 1 \"", {}, u"AND COD_CLIE = 1"},
    {"UnquotedConditionSplitsAtBlanks", u"AND COD_CLIE = 1", {"COD_CLIE", "=", "1"}, u"AND"},
    {"FirstAndItemInTheTextWinsAndAllLeave", u"x and1 y ANDAR z", {"x", "y", "z"}, u"and1"},
    {"AnyCaseAndAnyEndingQualifies", u"andamio An AN", {"An", "AN"}, u"andamio"},
    {"LeadingBlankGivesAnEmptyFirstItem", u" a b", {"", "a", "b"}, u""},
    {"ControlCharactersThenBlankGiveAnEmptyFirstItem", u"\x01\t a", {"", "a"}, u""},
    {"BlanksBetweenAndAtTheEndGiveNone", u"a    b   ", {"a", "b"}, u""},
    {"EmptyQuotesGiveOneEmptyItem", u"a \"\" b", {"a", "", "b"}, u""},
    {"UnclosedQuoteGivesAnEmptyItemThenSplits", u"a \"b c", {"a", "", "b", "c"}, u""},
    {"TextAfterAClosingQuoteBeginsTheNextItem", u"\"b\"c d", {"b", "c", "d"}, u""},
    {"AdjacentQuotedItems", u"\"a\"\"b\" \"c\"", {"a", "b", "c"}, u""},
    {"TabDoesNotSeparate", u"a\tb c", {"a\tb", "c"}, u""},
    {"TrailingControlCharactersAreTrimmed", u"a b\x01\x02", {"a", "b"}, u""},
    // A double quote inside an item is one of its characters; nothing is lost.
    {"QuoteInsideAnItemIsACharacter", u"ab\"cd ef\" g", {"ab\"cd", "ef\"", "g"}, u""},
    {"QuoteAfterLeadingControlCharactersOpensAnItem", u"\t\"a b\" c", {"a b", "c"}, u""},
};

INSTANTIATE_TEST_SUITE_P(Tokenizer, SepararParametrosCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Items "ab" and a final "c", n characters in all, behind an AND item.
QString longText(int n)
{
    QString text = QStringLiteral("AND ");
    while (text.size() + 3 < n) text += QStringLiteral("ab ");
    // The loop leaves 1 to 3 places to fill: 32767 gives 10920 items "ab" and a last "ccc", 32768
    // gives 10921 and a single "c".
    text += QString(n - text.size(), u'c');
    return text;
}

class SepararParametrosLong : public ::testing::TestWithParam<int> {};

TEST_P(SepararParametrosLong, LongTextsSplitLikeShortOnes)
{
    const int length = GetParam();
    QString text = longText(length);
    ASSERT_EQ(text.size(), length);
    // Counted before the call, which overwrites the text with "AND".
    const int abItems = int(text.count(QStringLiteral("ab ")));
    SepararParametros(text);
    EXPECT_EQ(text, QStringLiteral("AND"));
    ASSERT_EQ(gSlParams->Count(), abItems + 1);
    EXPECT_EQ(gSlParams->Strings(0), QStringLiteral("ab"));
    EXPECT_EQ(gSlParams->Strings(abItems - 1), QStringLiteral("ab"));
    EXPECT_TRUE(gSlParams->Strings(abItems).startsWith(u'c'));
    delete std::exchange(gSlParams, nullptr);
}

// 32767 fits the counters of the host's runtime; longer texts split the same way.
INSTANTIATE_TEST_SUITE_P(Tokenizer, SepararParametrosLong, ::testing::Values(32767, 32768, 100000));

TEST(SepararParametros, ReplacesTheEarlierListByANewOne)
{
    // The old item must be gone afterwards: the list is replaced, not added to.
    gSlParams = new StringList{QStringLiteral("anterior")};
    QString text = QStringLiteral("nuevo");
    SepararParametros(text);
    EXPECT_EQ(gSlParams->lines(), QStringList{QStringLiteral("nuevo")});
    delete std::exchange(gSlParams, nullptr);
}

}  // namespace
