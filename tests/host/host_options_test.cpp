// The host program's options: the password comes from the environment and
// leaves it at once.
#include "apps/zhost/HostOptions.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

TEST(HostOptions, ThePasswordIsTakenFromTheEnvironmentAndWipedThere)
{
    setenv("ZHOST_PASSWORD", "s3creta", 1);
    const char* block = std::getenv("ZHOST_PASSWORD");
    const HostOptions o = ParseHostOptions({QStringLiteral("zhost"), QStringLiteral("--user"), QStringLiteral("ana")});
    EXPECT_EQ(o.clave, QStringLiteral("s3creta"));
    EXPECT_EQ(o.usuario, QStringLiteral("ana"));
    EXPECT_EQ(std::getenv("ZHOST_PASSWORD"), nullptr);
    // Its text where the environment held it is gone too.
    EXPECT_EQ(std::strlen(block), 0u);
}

}  // namespace
