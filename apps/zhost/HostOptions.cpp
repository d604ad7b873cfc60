/*
 * Turns the command line and one environment variable into the values main passes to the module's
 * load. StartsOffscreen scans raw argv, because the platform has to be chosen before QApplication
 * exists; the full parse follows once it does. ParseHostOptions first fills the struct with
 * defaults, hands those to the parser as option defaults, and then reads each value back, so an
 * omitted option keeps its default. Failures leave as Exception, which main prints before it
 * returns 2.
 */
#include "HostOptions.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <cstring>

namespace {

// Both bounds are inclusive. Text that is no integer and a number out of range end in the same
// error: for company-code, 40000 is above 32767 and is refused just like "abc".
int integer(const QString& text, const QString& option, int min, int max)
{
    int value = 0;
    // The user's text is substituted last, so a % sequence inside it is not taken for one of the
    // message's own places.
    if (!TryStrToInt(text, value) || value < min || value > max)
        throw Exception(QStringLiteral("--%1 takes an integer from %2 to %3, not '%4'").arg(option).arg(min).arg(max).arg(text));
    return value;
}

}  // namespace

QString DemoDatabase()
{
    // The folder depends on Qt's application name, so the name must be set before the first call.
    // main compares the alias with a second call to decide whether to create the folder, so both
    // calls must give the same path.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("demo.sqlite"));
}

bool StartsOffscreen(int argc, char** argv)
{
    // Starts at 1 to skip the program name. The 13 characters compared are "--screenshot=" with
    // its equals sign, so the value may be attached or follow as the next argument.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--screenshot") == 0 || std::strncmp(a, "--screenshot=", 13) == 0 ||
            std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0 || std::strcmp(a, "-?") == 0)
            return true;
    }
    // A variable that is set but empty counts as no display; either one with text is enough for a
    // window.
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

namespace {

// The password, taken out of the environment: the variable goes, and its text
// in the process's first environment block is overwritten.
QString takePassword()
{
    char* value = std::getenv("ZHOST_PASSWORD");
    if (!value) return {};
    // This copy must come before the wipe, since value points into the environment itself.
    const QString password = QString::fromLocal8Bit(value);
    // unsetenv drops the entry but need not clear its text, so the bytes are overwritten while the
    // pointer is still valid.
    std::memset(value, 0, std::strlen(value));
    unsetenv("ZHOST_PASSWORD");
    return password;
}

}  // namespace

HostOptions ParseHostOptions(const QStringList& arguments)
{
    HostOptions o;
    // Taken before parsing, so that the variable is gone even when a bad option raises.
    o.clave = takePassword();
    o.protocolo = QStringLiteral("sqlite");
    o.alias = DemoDatabase();
    o.usuario = QStringLiteral("ADMIN");
    o.empresa = QStringLiteral("1");
    // The version macro must be a string literal, because it is joined to the semicolon at compile
    // time.
    o.versionFecha = QStringLiteral(ZHOST_CLIENT_VERSION ";") + DateToStr(QDateTime::currentDateTime());

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Loads the CNmYelvo module, embeds its window and forwards the window's size to it.\n"
        "The password (sixth load argument) is read from the environment variable ZHOST_PASSWORD."));
    p.addHelpOption();
    const QCommandLineOption reservado(QStringLiteral("reserved"), QStringLiteral("First load argument, not read by the module."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption protocolo(QStringLiteral("protocol"), QStringLiteral("Database protocol: sqlite or postgres."), QStringLiteral("name"), o.protocolo);
    const QCommandLineOption alias(QStringLiteral("alias"), QStringLiteral("Connection alias: the database."), QStringLiteral("alias"), o.alias);
    const QCommandLineOption servidor(QStringLiteral("server"), QStringLiteral("Application server."), QStringLiteral("server"));
    const QCommandLineOption usuario(QStringLiteral("user"), QStringLiteral("User."), QStringLiteral("user"), o.usuario);
    const QCommandLineOption empresa(QStringLiteral("company"), QStringLiteral("Company text of the load."), QStringLiteral("text"), o.empresa);
    const QCommandLineOption parametros(QStringLiteral("params"), QStringLiteral("Extra parameters."), QStringLiteral("text"));
    const QCommandLineOption versionFecha(QStringLiteral("version-date"), QStringLiteral("Client version and date, separated by a semicolon."), QStringLiteral("text"), o.versionFecha);
    const QCommandLineOption codigo(QStringLiteral("company-code"), QStringLiteral("Current company code, kept in the application object."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Render the host window with the module to a PNG file and exit."), QStringLiteral("file"));
    const QCommandLineOption createDemo(QStringLiteral("create-demo"), QStringLiteral("Create the tables and the demo data in the (empty) database first."));
    p.addOptions({reservado, protocolo, alias, servidor, usuario, empresa, parametros, versionFecha, codigo, screenshot, createDemo});

    // parse only returns false on a bad option, where process would print and exit; that lets the
    // caller handle the error as an Exception.
    if (!p.parse(arguments)) throw Exception(p.errorText());
    // showHelp ends the process, so nothing below runs for a help request.
    if (p.isSet(QStringLiteral("help"))) p.showHelp(0);
    if (!p.positionalArguments().isEmpty())
        throw Exception(QStringLiteral("Unexpected argument: %1").arg(p.positionalArguments().constFirst()));

    o.reservado = integer(p.value(reservado), reservado.names().constFirst(), INT32_MIN, INT32_MAX);
    o.protocolo = p.value(protocolo);
    o.alias = p.value(alias);
    o.servidor = p.value(servidor);
    o.usuario = p.value(usuario);
    o.empresa = p.value(empresa);
    o.parametros = p.value(parametros);
    o.versionFecha = p.value(versionFecha);
    // Company codes live in 16-bit columns.
    o.codigoEmpresa = integer(p.value(codigo), codigo.names().constFirst(), -32768, 32767);
    o.screenshot = p.value(screenshot);
    o.createDemo = p.isSet(createDemo);
    return o;
}
