#pragma once
// A small in-memory table with persistent fields and an event log, the common
// ground of the dataset tests.
#include "classlib/Field.h"
#include "classlib/MemDataSet.h"
#include "common/QtPrinters.h"

#include <QStringList>
#include <vector>

// Rows: (1, 'Ana', 'Bogota'), (2, 'Luis', 'Cali'), (3, 'Marta', Null) unless given.
class PeopleTable {
public:
    explicit PeopleTable(std::vector<std::vector<Variant>> rows = defaultRows());

    static std::vector<std::vector<Variant>> defaultRows();
    static QList<TColumnDef> columns();

    // Every dataset event appends its name to `log`; OnCalcFields appends "Calc" and
    // fills CALC with NAME + "@" + CITY.
    void logEvents();
    QStringList take();
    int calcRuns() const { return calcRuns_; }
    // IDs of the rows in view order, read without moving.
    std::vector<int> ids();

    TComponent owner;
    TMemDataSet* ds;
    TField* id;
    TField* name;
    TField* city;
    TField* calc;
    QStringList log;

private:
    int calcRuns_ = 0;
};
