#pragma once
// Where an application server finds its database.
#include <QString>

struct ConnectionParams {
    QString Protocol;   // "sqlite" (also when empty) or "postgres"
    QString Alias;      // SQLite: the database file; PostgreSQL: the database name
    QString Server;     // PostgreSQL: host or host:port (empty: the local socket)
    QString User;
    QString Password;
    // Limits of the connection, in milliseconds (0: none). A query of a
    // provider is cancelled after StatementTimeoutMs; a save waits at most
    // LockTimeoutMs for a row or table another session holds.
    int StatementTimeoutMs = 30000;
    int LockTimeoutMs = 10000;

    // For messages: protocol, database, server and user, never the password.
    QString Describe() const;
};
