/*
 * Appends changed rows to the log, checking each one's width against the columns first, so Columns
 * must be filled before rows are added. A row that is refused leaves the log as it was.
 */
#include "Delta.h"
#include "RemoteMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

int Delta::IndexOf(const QString& column) const
{
    // Of two columns whose names differ only in case, the first is found.
    for (int i = 0; i < int(Columns.size()); ++i)
        if (SameText(Columns[i].Name, column)) return i;
    return -1;
}

void Delta::CheckWidth(const std::vector<Variant>& values) const
{
    if (qsizetype(values.size()) != Columns.size())
        throw EDatabaseError(RemoteMessages::DeltaWidth(qsizetype(values.size()), Columns.size()));
}

void Delta::AddInsert(std::vector<Variant> current)
{
    CheckWidth(current);
    Rows.append(DeltaRow{TUpdateKind::Insert, {}, std::move(current)});
}

void Delta::AddModify(std::vector<Variant> original, std::vector<Variant> current)
{
    CheckWidth(original);
    CheckWidth(current);
    Rows.append(DeltaRow{TUpdateKind::Modify, std::move(original), std::move(current)});
}

void Delta::AddDelete(std::vector<Variant> original)
{
    CheckWidth(original);
    Rows.append(DeltaRow{TUpdateKind::Delete, std::move(original), {}});
}
