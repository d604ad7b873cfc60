// Stored dates read back as local wall-clock times, whatever form the driver
// hands them in.
#include "remote/ColumnValue.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

TEST(StoredDates, EveryStoredFormReadsAsTheSameLocalTime)
{
    const struct {
        QVariant raw;
        QDateTime expected;
    } cases[] = {
        {QStringLiteral("2024-01-15"), local(2024, 1, 15)},
        {QStringLiteral("2024-01-15 08:30:05"), local(2024, 1, 15, 8, 30, 5)},
        {QStringLiteral("2024-01-15 08:30:05.123"), local(2024, 1, 15, 8, 30, 5, 123)},
        {QStringLiteral("2024-12-31 23:59:59.999"), local(2024, 12, 31, 23, 59, 59, 999)},
        // PostgreSQL writes no trailing zeros of the fraction.
        {QStringLiteral("2024-01-15 08:30:05.1"), local(2024, 1, 15, 8, 30, 5, 100)},
        {QStringLiteral("2024-01-15 08:30:05.12"), local(2024, 1, 15, 8, 30, 5, 120)},
        {QStringLiteral("2024-01-15T08:30:05.123"), local(2024, 1, 15, 8, 30, 5, 123)},
        // A driver that hands over a time in another zone: the wall clock counts.
        {QDateTime(QDate(2024, 1, 15), QTime(8, 30), Qt::UTC), local(2024, 1, 15, 8, 30)},
        {local(2024, 1, 15, 8, 30), local(2024, 1, 15, 8, 30)},
    };
    for (const auto& c : cases) {
        const Variant v = ValueFromDatabase(FieldType::DateTime, 0, c.raw);
        ASSERT_EQ(v.type(), Variant::Type::DateTime) << c.raw.toString().toStdString();
        EXPECT_EQ(v.AsDateTime().timeSpec(), Qt::LocalTime);
        EXPECT_EQ(v.AsDateTime().date(), c.expected.date()) << c.raw.toString().toStdString();
        EXPECT_EQ(v.AsDateTime().time(), c.expected.time()) << c.raw.toString().toStdString();
        // What is written back is read back unchanged.
        EXPECT_EQ(ValueFromDatabase(FieldType::DateTime, 0, ValueToDatabase(FieldType::DateTime, 0, v)).AsDateTime(),
                  c.expected);
    }
}

// One read converts each distinct time once: what it gives back for a time
// met before must still be that row's own value, never a neighbour's.
TEST(StoredDates, OneReadGivesEveryRowItsOwnTime)
{
    const struct {
        const char* raw;
        QDateTime expected;
    } rows[] = {
        {"2024-01-15 08:30:05.123", local(2024, 1, 15, 8, 30, 5, 123)},
        {"2024-01-15 08:30:05.124", local(2024, 1, 15, 8, 30, 5, 124)},
        {"2024-01-16 08:30:05.123", local(2024, 1, 16, 8, 30, 5, 123)},
        {"2024-01-15", local(2024, 1, 15)},
        {"2024-01-15 00:00:00", local(2024, 1, 15)},
        {"2024-01-15 08:30:05.123", local(2024, 1, 15, 8, 30, 5, 123)},
        {"2023-01-15 08:30:05.123", local(2023, 1, 15, 8, 30, 5, 123)},
    };
    ColumnReader reader;
    for (const auto& r : rows) {
        const Variant v = reader.Read(FieldType::DateTime, 0, QString::fromLatin1(r.raw));
        EXPECT_EQ(v.AsDateTime(), r.expected) << r.raw;
        EXPECT_EQ(v.AsDateTime().timeSpec(), Qt::LocalTime) << r.raw;
    }
    EXPECT_THROW(reader.Read(FieldType::DateTime, 0, QStringLiteral("2024-02-30")), EVariantTypeCastError);
}

TEST(StoredDates, ATextThatIsNoDateIsRefused)
{
    for (const char* text : {"2024-02-30 08:30:05", "2024-01-15 25:00:00", "15/01/2024x"})
        EXPECT_THROW(ValueFromDatabase(FieldType::DateTime, 0, QString::fromLatin1(text)), EVariantTypeCastError) << text;
    EXPECT_TRUE(ValueFromDatabase(FieldType::DateTime, 0, QVariant()).IsNull());
}

}  // namespace
