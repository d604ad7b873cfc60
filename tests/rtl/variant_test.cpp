/*
 * Checks how Variant reports its type, converts, orders values and maps dates to day counts. A
 * conversion that cannot be done must raise EVariantTypeCastError, also where the cause is text
 * that does not parse.
 */
#include "rtl/Exceptions.h"
#include "rtl/Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(Variant, NullAndTypes)
{
    EXPECT_TRUE(Variant().IsNull());
    EXPECT_EQ(Variant(5).type(), Variant::Type::Integer);
    EXPECT_EQ(Variant(QStringLiteral("x")).type(), Variant::Type::String);
    // A null reads as empty text but has no integer reading, so the next call raises.
    EXPECT_EQ(Variant().AsString(), QString());
    EXPECT_THROW(Variant().AsInteger(), EVariantTypeCastError);
}

TEST(Variant, TextToNumberConversionFailsWithTheVariantError)
{
    // The incremental search relies on this error kind to take a keystroke back.
    EXPECT_EQ(Variant(QStringLiteral("12")).ConvertTo(Variant::Type::Integer).AsInteger(), 12);
    EXPECT_THROW(Variant(QStringLiteral("12a")).ConvertTo(Variant::Type::Integer), EVariantTypeCastError);
    EXPECT_THROW(Variant(QStringLiteral("x")).AsFloat(), EVariantTypeCastError);
    // The value needs more than 32 bits; cutting it to the low 32 would silently give 0.
    EXPECT_THROW(Variant(qint64(1) << 40).AsInteger(), EVariantTypeCastError);
    EXPECT_EQ(Variant(QStringLiteral("ab")).ConvertTo(Variant::Type::String).AsString(), QStringLiteral("ab"));
}

TEST(Variant, CompareOrdersNullFirstAndNumbersByValue)
{
    EXPECT_LT(Variant::Compare(Variant(), Variant(0)), 0);
    EXPECT_EQ(Variant::Compare(Variant(), Variant()), 0);
    EXPECT_EQ(Variant::Compare(Variant(2), Variant(2.0)), 0);
    EXPECT_LT(Variant::Compare(Variant(2), Variant(10)), 0);
    // Text against a number goes by value; compared as text, "2" would come after "10".
    EXPECT_LT(Variant::Compare(Variant(QStringLiteral("2")), Variant(10)), 0);
    EXPECT_NE(Variant::Compare(Variant(QStringLiteral("abc")), Variant(QStringLiteral("ABC"))), 0);
    EXPECT_EQ(Variant::Compare(Variant(QStringLiteral("abc")), Variant(QStringLiteral("ABC")), true), 0);
    EXPECT_FALSE(Variant() == Variant(0));
}

TEST(Variant, DateTimeDayCountRoundTrips)
{
    const QDateTime dt(QDate(2024, 1, 2), QTime(12, 0));
    // Day 0 is 30 December 1899, so the next midnight counts 1.0 and a noon adds one half.
    EXPECT_DOUBLE_EQ(Variant::DateTimeToDays(QDateTime(QDate(1899, 12, 31), QTime(0, 0))), 1.0);
    EXPECT_EQ(Variant::DaysToDateTime(Variant::DateTimeToDays(dt)), dt);
    EXPECT_EQ(Variant::FromQVariant(Variant(dt).ToQVariant()).AsDateTime(), dt);
}

}  // namespace
