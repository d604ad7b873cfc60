// The host program run as a user runs it, on the offscreen platform.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An exit code of -1 stands for a run that crashed, did not start or did not finish in time.
// errors holds the error output followed by the standard output.
struct Outcome {
    int exitCode;
    QString errors;
};

// Without `screen`, the host starts as on a machine with no display at all.
Outcome zhost(const QStringList& arguments, const QTemporaryDir& home, bool screen = true)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (screen) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // Removes the platform choice as well as both display variables, since any of them could
        // come from the environment the tests run in.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(name));
    }
    // Sends the program's user data to the temporary folder, away from the real one.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    p.setProcessEnvironment(env);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zhost")), arguments);
    // The limit of 60 seconds ends a run that waits for an answer nobody gives.
    if (!p.waitForFinished(60000)) return {-1, QStringLiteral("zhost did not finish")};
    // The exit code has a meaning only after a normal exit, so a crash is turned into -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput())};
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
    // The same size that the module's test expects of the main form's client area.
    EXPECT_EQ(image.size(), QSize(746, 569));
}

TEST(Zhost, ABadOptionValueIsRefused)
{
    QTemporaryDir home;
    // The value is a word where a number is needed; the message must name the option.
    const Outcome r = zhost({QStringLiteral("--company-code"), QStringLiteral("uno"),
                         QStringLiteral("--screenshot"), home.filePath(QStringLiteral("x.png"))},
                        home);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.errors.contains(QStringLiteral("company-code"))) << r.errors.toStdString();
}

TEST(Zhost, ALoadErrorIsPrintedAndEndsTheRunWhereNobodyCanAnswerABox)
{
    QTemporaryDir home;
    const QString demo = home.filePath(QStringLiteral("demo.sqlite"));
    // Two kinds of run with nobody to answer: a screenshot run, and one with no display. The last
    // case has no load error at all and fails just for want of a screen.
    const struct {
        const char* name;
        QStringList arguments;
        bool screen;
        const char* printed;
    } cases[] = {
        {"sin empresas", {"--user", "NADIE", "--alias", demo, "--screenshot", home.filePath("a.png")}, true,
         "El usuario NADIE no tiene empresas"},
        {"base desconocida", {"--protocol", "postgres", "--server", "127.0.0.1:1", "--alias", "nada", "--screenshot",
                              home.filePath("b.png")}, true, "No se pudo abrir la base de datos 'nada'"},
        {"sin pantalla", {"--user", "NADIE", "--alias", demo}, false, "El usuario NADIE no tiene empresas"},
        {"sin pantalla ni error", {"--alias", demo}, false, "no display to show the window on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = zhost(c.arguments, home, c.screen);
        EXPECT_NE(r.exitCode, 0);
        // Rules out a crash or a hang on a message box, which would also be different from 0.
        EXPECT_NE(r.exitCode, -1) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.printed))) << r.errors.toStdString();
    }
}

TEST(Zhost, HelpNeedsNoDisplay)
{
    QTemporaryDir home;
    const Outcome r = zhost({QStringLiteral("--help")}, home, false);
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // The standard output is part of errors, so the help text is found on either stream.
    EXPECT_TRUE(r.errors.contains(QStringLiteral("--screenshot <file>"))) << r.errors.toStdString();
}

}  // namespace
