#include "MemDataSet.h"
#include "DbMessages.h"
#include "rtl/Exceptions.h"

#include <algorithm>

TMemDataSet::TMemDataSet(TComponent* owner) : TDataSet(owner) {}

void TMemDataSet::LoadData(const QList<TColumnDef>& columns, std::vector<std::vector<Variant>> rows)
{
    Close();
    SetStoreData(columns, std::move(rows));
}

void TMemDataSet::SetStoreData(const QList<TColumnDef>& columns, std::vector<std::vector<Variant>> rows)
{
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != size_t(columns.size()))
            throw EDatabaseError(DbMessages::RowWidth(int(r) + 1, int(rows[r].size()), int(columns.size())));
    columns_ = columns;
    rows_ = std::move(rows);
    order_.resize(rows_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
    gone_.assign(rows_.size(), 0);
    log_.clear();
}

void TMemDataSet::StoreRows(std::vector<int>& ids) const
{
    ids.clear();
    ids.reserve(order_.size());
    for (int id : order_)
        if (!gone_[size_t(id)]) ids.push_back(id);
}

void TMemDataSet::logChange(int id, TUpdateKind kind)
{
    auto it = log_.find(id);
    if (it == log_.end()) {
        log_.emplace(id, LogEntry{kind, ++seq_, kind == TUpdateKind::Insert ? std::vector<Variant>() : rows_[size_t(id)]});
        return;
    }
    // An inserted row stays an insert however often it is changed.
    if (it->second.kind != TUpdateKind::Insert) it->second.kind = kind;
    it->second.seq = ++seq_;
}

int TMemDataSet::StoreInsert(int beforeId, std::vector<Variant> values)
{
    const int id = int(rows_.size());
    rows_.push_back(std::move(values));
    gone_.push_back(0);
    const auto at = beforeId < 0 ? order_.end() : std::find(order_.begin(), order_.end(), beforeId);
    order_.insert(at, id);
    logChange(id, TUpdateKind::Insert);
    return id;
}

void TMemDataSet::StoreUpdate(int id, std::vector<Variant> values)
{
    logChange(id, TUpdateKind::Modify);
    rows_[size_t(id)] = std::move(values);
}

void TMemDataSet::StoreDelete(int id)
{
    gone_[size_t(id)] = 1;
    const auto it = log_.find(id);
    if (it != log_.end() && it->second.kind == TUpdateKind::Insert) {
        log_.erase(it);
        forget(id);
        return;
    }
    logChange(id, TUpdateKind::Delete);
}

// A row that will never come back: out of the order, its values released.
void TMemDataSet::forget(int id)
{
    order_.erase(std::find(order_.begin(), order_.end(), id));
    rows_[size_t(id)].clear();
    rows_[size_t(id)].shrink_to_fit();
}

std::vector<TChange> TMemDataSet::ChangeLog() const
{
    std::vector<std::pair<quint64, TChange>> entries;
    entries.reserve(log_.size());
    for (const auto& [id, e] : log_) entries.push_back({e.seq, TChange{id, e.kind, e.original, rows_[size_t(id)]}});
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TChange> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(std::move(e.second));
    return out;
}

void TMemDataSet::MergeChange(int row)
{
    const auto it = log_.find(row);
    if (it == log_.end()) return;
    if (it->second.kind == TUpdateKind::Delete) forget(row);
    log_.erase(it);
}

void TMemDataSet::MergeChangeLog()
{
    for (const auto& [id, e] : log_)
        if (e.kind == TUpdateKind::Delete) forget(id);
    log_.clear();
}

void TMemDataSet::CancelUpdates()
{
    if (Active()) Cancel();
    for (auto& [id, e] : log_) {
        if (e.kind == TUpdateKind::Insert) {
            gone_[size_t(id)] = 1;
            forget(id);
        } else {
            rows_[size_t(id)] = std::move(e.original);
            gone_[size_t(id)] = 0;
        }
    }
    log_.clear();
    StoreChanged();
}
