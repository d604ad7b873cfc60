#pragma once
// Where an application server finds its database.
#include <QString>

struct ConnectionParams {
    QString Protocol;   // "sqlite" (also when empty) or "postgres"
    QString Alias;      // SQLite: the database file; PostgreSQL: the database name
    QString Server;     // PostgreSQL: host or host:port (empty: the local socket)
    QString User;
    QString Password;

    // For messages: protocol, database, server and user, never the password.
    QString Describe() const;
};
