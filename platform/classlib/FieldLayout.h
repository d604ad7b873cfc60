#pragma once
// Persistent fields described as data: one row per field, in the order of the
// dataset's field list. A table of rows is the one place that says a dataset's
// fields; CreateFields makes them, names them after the dataset and the field,
// and binds the handlers a row names to the owner's published handlers.
#include "rtl/FieldType.h"

#include <QFlags>
#include <span>

class TDataSet;

enum class FieldFlag {
    Required = 1,    // must hold a value when the row is posted
    Key = 2,         // identifies the row when changes are applied
    Hidden = 4,      // not shown in data-bound grids
    Calculated = 8,  // filled by the dataset's OnCalcFields
};
Q_DECLARE_FLAGS(FieldFlags, FieldFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(FieldFlags)

// A lookup field's source: "Root.Component" may name a dataset of a root that
// is created later.
struct FieldLookupDef {
    const char* KeyFields;
    const char* DataSet;
    const char* LookupKeyFields;
    const char* ResultField;
};

// Texts are UTF-8; a null label leaves the field's name as its label, a null
// handler name leaves the event unbound. A row states only what differs from
// these defaults: by position while it gives a leading run of members, else
// naming them.
struct FieldDef {
    const char* Name;
    FieldType Type;
    int Size = 0;
    const char* Label = nullptr;
    FieldFlags Flags = {};
    const char* OnValidate = nullptr;
    const char* OnGetText = nullptr;
    const char* OnSetText = nullptr;
    const char* OnChange = nullptr;
    const char* DisplayFormat = nullptr;
    const char* Origin = nullptr;  // the column the field comes from, as the form declares it
    const FieldLookupDef* Lookup = nullptr;  // set: a lookup field
};

// Appends the rows' fields to the (closed) dataset. Each field is owned by the
// dataset's owner and named the dataset's name followed by the field's name
// (QryNmYelvo + COD_CLIE = QryNmYelvoCOD_CLIE). Handler names are looked up in
// the owner's published handlers; an unknown one raises Exception naming it.
void CreateFields(TDataSet* dataSet, std::span<const FieldDef> rows);
