#pragma once
// What the host hands the module: the nine load arguments, the company code it
// keeps in the application object, and whether it only takes a screenshot.
#include <QString>
#include <QStringList>

#include <cstdint>

struct HostOptions {
    std::int32_t reservado = 0;
    QString protocolo;
    QString alias;
    QString servidor;
    QString usuario;
    QString clave;
    QString empresa;
    QString parametros;
    QString versionFecha;
    int codigoEmpresa = 1;
    QString screenshot;  // empty: run the window
    bool createDemo = false;  // fill an empty database with the schema and the demo data first
};

// Reads the command line (and the password from ZHOST_PASSWORD, which other
// users cannot read as they can a command line; it is then wiped from the
// process's environment, so that neither /proc nor a child sees it). --help
// prints the usage and exits; a bad option or value raises Exception. Needs the
// application object of Qt for the default paths.
HostOptions ParseHostOptions(const QStringList& arguments);

// The default alias: the demo SQLite database in the user's data folder, which
// the application server creates on its first connection.
QString DemoDatabase();

// True when Qt must start on the offscreen platform: the command line asks for
// a screenshot or the usage, or there is no display to show a window on. Read
// before Qt starts.
bool StartsOffscreen(int argc, char** argv);
