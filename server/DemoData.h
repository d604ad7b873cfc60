#pragma once
// The demo database: the schema's tables filled with two fictional companies,
// their payroll catalogues, about twenty clients with their billing parameters
// and lines, and the users that may work in each company. No passwords.
#include "remote/Database.h"
#include "rtl/Variant.h"
#include <QStringList>
#include <QVector>

struct DemoTable {
    QString Table;
    QStringList Columns;
    QVector<QVector<Variant>> Rows;
};

// Catalogues: companies, users, cost centres, concepts, prototypes,
// provisions, levels, invoice formats and numbering sequences.
QVector<DemoTable> DemoCatalogs();
// Clients (NM_YELVO) and their billing-parameter lines (NM_FADPA).
QVector<DemoTable> DemoClients();

// Creates the tables on an empty database (SQLite or PostgreSQL) and fills
// them, in one transaction.
void CreateDemoDatabase(Database& db);

// Name of a demo cost centre; empty when there is none.
QString DemoCostCentreName(int company, int code);
