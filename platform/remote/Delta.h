#pragma once
// The change log a client sends to apply: per changed row its kind, the values
// it was read with and the values it has now, over columns that say how the
// resolver uses them (key, where, update).
#include "classlib/StoreTypes.h"
#include "rtl/FieldType.h"
#include "rtl/Variant.h"
#include <QString>
#include <QVector>

struct DeltaColumn {
    QString Name;
    FieldType Type = FieldType::Unknown;
    int Size = 0;
    ProviderFlags Flags = kDefaultProviderFlags;
};

struct DeltaRow {
    TUpdateKind Kind = TUpdateKind::Modify;
    QVector<Variant> Original;  // as read; empty for an insert
    QVector<Variant> Current;   // as now; empty for a delete
};

class Delta {
public:
    QVector<DeltaColumn> Columns;
    QVector<DeltaRow> Rows;

    bool IsEmpty() const { return Rows.isEmpty(); }
    // Case-insensitive; -1 when there is no such column.
    int IndexOf(const QString& column) const;

    // Each takes one value per column, in column order (EDatabaseError otherwise).
    void AddInsert(const QVector<Variant>& current);
    void AddModify(const QVector<Variant>& original, const QVector<Variant>& current);
    void AddDelete(const QVector<Variant>& original);

private:
    void checkWidth(const QVector<Variant>& values) const;
};
