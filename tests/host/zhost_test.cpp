// The host program run as a user runs it, on the offscreen platform.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString errors;
};

Outcome zhost(const QStringList& arguments, const QTemporaryDir& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    p.setProcessEnvironment(env);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zhost")), arguments);
    if (!p.waitForFinished(60000)) return {-1, QStringLiteral("zhost did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(Zhost, ScreenshotShowsTheModuleInTheHostWindow)
{
    QTemporaryDir home;
    const QString png = home.filePath(QStringLiteral("zhost.png"));
    const Outcome r = zhost({QStringLiteral("--screenshot"), png, QStringLiteral("--alias"),
                         home.filePath(QStringLiteral("demo.sqlite"))},
                        home);
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(746, 569));
}

TEST(Zhost, ABadOptionValueIsRefused)
{
    QTemporaryDir home;
    const Outcome r = zhost({QStringLiteral("--company-code"), QStringLiteral("uno"),
                         QStringLiteral("--screenshot"), home.filePath(QStringLiteral("x.png"))},
                        home);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.errors.contains(QStringLiteral("company-code"))) << r.errors.toStdString();
}

}  // namespace
