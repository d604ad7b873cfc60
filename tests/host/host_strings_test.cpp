/*
 * Checks two string layouts that keep their length in front of the characters, reading the raw
 * header as well as calling the functions. The SysWide kind stores a byte count and is freed by
 * its holder; the Runtime kind stores a reference count and a character count. In both, null
 * stands for the empty text.
 */
#include "rtl/HostStrings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QString kText = QStringLiteral("Nómina");

TEST(SysWideString, KeepsTheByteLengthBeforeTheCharactersAndANullAfter)
{
    SysWidePtr s(SysWideAlloc(kText));
    ASSERT_NE(s, nullptr);
    std::uint32_t bytes = 0;
    // "Nómina" is 6 UTF-16 units of 2 bytes, so the count is 12; the closing null is not included.
    std::memcpy(&bytes, reinterpret_cast<const char*>(s.get()) - sizeof bytes, sizeof bytes);
    EXPECT_EQ(bytes, 12u);
    EXPECT_EQ(s.get()[6], u'\0');
    EXPECT_EQ(SysWideToString(s.get()), kText);
}

TEST(SysWideString, TheLengthNotTheNullEndsTheText)
{
    const QString withNull = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    SysWidePtr s(SysWideAlloc(withNull));
    EXPECT_EQ(SysWideLength(s.get()), 3u);
    EXPECT_EQ(SysWideToString(s.get()), withNull);
}

TEST(SysWideString, NullIsTheEmptyText)
{
    EXPECT_EQ(SysWideAlloc(QString()), nullptr);
    EXPECT_EQ(SysWideAlloc(QStringLiteral("")), nullptr);
    EXPECT_EQ(SysWideLength(nullptr), 0u);
    EXPECT_TRUE(SysWideToString(nullptr).isEmpty());
    SysWideFree(nullptr);
}

TEST(SysWideString, AssignReplacesWhatTheVariableHeld)
{
    SysWideString variable = SysWideAlloc(QStringLiteral("antes"));
    SysWideAssign(variable, kText);
    EXPECT_EQ(SysWideToString(variable), kText);
    // Assigning an empty text leaves null in the variable, so nothing remains to free.
    SysWideAssign(variable, QString());
    EXPECT_EQ(variable, nullptr);
}

TEST(RuntimeString, KeepsCountAndLengthAheadOfTheCharacters)
{
    RuntimeStringPtr s(RuntimeStringNew(kText));
    ASSERT_NE(s, nullptr);
    std::int32_t header[2] = {};
    // Two 32-bit numbers precede the characters: the count, 1 for a new string, then the length in
    // characters, 6, not in bytes.
    std::memcpy(header, reinterpret_cast<const char*>(s.get()) - sizeof header, sizeof header);
    EXPECT_EQ(header[0], 1);
    EXPECT_EQ(header[1], 6);
    EXPECT_EQ(s.get()[6], u'\0');
    EXPECT_EQ(RuntimeStringToString(s.get()), kText);
}

TEST(RuntimeString, LivesUntilItsLastReferenceGoes)
{
    RuntimeString s = RuntimeStringNew(kText);
    RuntimeStringAddRef(s);
    EXPECT_EQ(RuntimeStringRefCount(s), 2);
    RuntimeStringRelease(s);
    EXPECT_EQ(RuntimeStringRefCount(s), 1);
    EXPECT_EQ(RuntimeStringToString(s), kText);
    // Gives up the last reference; s must not be used after this.
    RuntimeStringRelease(s);
}

TEST(RuntimeString, NullIsTheEmptyText)
{
    EXPECT_EQ(RuntimeStringNew(QString()), nullptr);
    EXPECT_EQ(RuntimeStringLength(nullptr), 0);
    EXPECT_TRUE(RuntimeStringToString(nullptr).isEmpty());
    RuntimeStringAddRef(nullptr);
    RuntimeStringRelease(nullptr);
}

}  // namespace
