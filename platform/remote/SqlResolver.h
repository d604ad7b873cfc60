#pragma once
// The generic resolver: applies a client's change log to one table of the
// schema, in one transaction, with bound parameters.
//
// A row is found by the delta's key columns (InKey), or by the table's primary
// key when the delta marks none. Before a row is changed or deleted it is read
// by key under lock and every other InWhere column is compared, in C++ and with
// the values as fetched, with the value the client read: a row changed or
// deleted meanwhile is a conflict. The first conflict or failure rolls the
// whole batch back.
#include "AppServer.h"
#include "Database.h"
#include "Schema.h"

ApplyResult ApplyDelta(Database& db, const TableDef& table, const Delta& delta);
