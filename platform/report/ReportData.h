#pragma once
// What the report engine needs of a source of rows: a cursor it walks with
// First/Next and the current row's fields by name. The engine moves the real
// cursor, so whatever the source does on a scroll happens once per printed row.
#include "rtl/Variant.h"

#include <QString>
#include <QStringList>

class ReportData {
public:
    virtual ~ReportData() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    // Past the last row (or no rows at all).
    virtual bool Eof() const = 0;
    virtual bool IsEmpty() const = 0;
    // How many rows there are, for the progress of a preparation; -1 when not known.
    virtual int RowCount() const { return -1; }

    virtual QStringList FieldNames() const = 0;
    virtual bool HasField(const QString& fieldName) const = 0;
    // The current row's value; only called for a field the source has.
    virtual Variant FieldValue(const QString& fieldName) const = 0;
    // The text the field shows for the current row (its display format applied).
    virtual QString FieldText(const QString& fieldName) const = 0;
};
