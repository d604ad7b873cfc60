#pragma once
// The change log a client sends to apply: per changed row its kind, the values
// it was read with and the values it has now, over columns that say how the
// resolver uses them (key, where, update).
#include "classlib/StoreTypes.h"
#include <QString>
#include <QVector>
#include <vector>

struct DeltaColumn : TColumnDef {
    ProviderFlags Flags = kDefaultProviderFlags;
};

struct DeltaRow {
    TUpdateKind Kind = TUpdateKind::Modify;
    std::vector<Variant> Original;  // as read; empty for an insert
    std::vector<Variant> Current;   // as now; empty for a delete
};

class Delta {
public:
    QVector<DeltaColumn> Columns;
    QVector<DeltaRow> Rows;

    bool IsEmpty() const { return Rows.isEmpty(); }
    // Case-insensitive; -1 when there is no such column.
    int IndexOf(const QString& column) const;

    // Each takes one value per column, in column order (EDatabaseError otherwise).
    void AddInsert(std::vector<Variant> current);
    void AddModify(std::vector<Variant> original, std::vector<Variant> current);
    void AddDelete(std::vector<Variant> original);
    // EDatabaseError unless the row has one value per column.
    void CheckWidth(const std::vector<Variant>& values) const;
};
