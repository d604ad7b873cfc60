#pragma once
// What a record store is made of, shared by the class library's datasets and
// the remote layer's packets and deltas, so rows pass between them as they are:
// a row is a std::vector<Variant>, one value per column in column order.
#include "rtl/FieldType.h"
#include "rtl/Variant.h"

#include <QString>

// A column of the record store.
struct TColumnDef {
    QString Name;
    FieldType Type = FieldType::Unknown;
    int Size = 0;  // characters of Fixed and Text; 0 for the others
};

// What a change did to a row.
enum class TUpdateKind { Insert, Modify, Delete };
