#include "SClientDataSet.h"

SClientDataSet::SClientDataSet(TComponent* owner) : TClientDataSet(owner) {}

const StringList& SClientDataSet::SQL() const { return sql_; }

// CommandText is always the list's text, every line followed by CR LF.
void SClientDataSet::SetSQL(const StringList& lines)
{
    sql_ = lines;
    TClientDataSet::SetCommandText(sql_.Text());
}

void SClientDataSet::SetCommandText(const QString& text)
{
    sql_.SetText(text);
    TClientDataSet::SetCommandText(sql_.Text());
}

namespace {

// The row as the server stored it, or as sent when the server gave none back.
std::vector<Variant> storedRow(std::vector<std::vector<Variant>> stored, std::vector<Variant> sent)
{
    if (stored.size() != 1 || stored[0].size() != sent.size()) return sent;
    return std::move(stored[0]);
}

}  // namespace

int SClientDataSet::StoreInsert(int beforeId, std::vector<Variant> values)
{
    auto stored = SendChanges({TChange{-1, TUpdateKind::Insert, {}, values}});
    const int id = TClientDataSet::StoreInsert(beforeId, storedRow(std::move(stored), std::move(values)));
    MergeChange(id);
    return id;
}

void SClientDataSet::StoreUpdate(int id, std::vector<Variant> values)
{
    // Compared with what was read, so that another user's change is a conflict.
    const std::vector<Variant>& original = StoreRow(id);
    if (values == original) return;
    auto stored = SendChanges({TChange{id, TUpdateKind::Modify, original, values}});
    TClientDataSet::StoreUpdate(id, storedRow(std::move(stored), std::move(values)));
    MergeChange(id);
}

void SClientDataSet::StoreDelete(int id)
{
    SendChanges({TChange{id, TUpdateKind::Delete, StoreRow(id), {}}});
    TClientDataSet::StoreDelete(id);
    MergeChange(id);
}

void SClientDataSet::ClosingEdit()
{
    if (State() != TDataSetState::Edit && State() != TDataSetState::Insert) return;
    UpdateRecord();
    if (Modified()) Post();
}
