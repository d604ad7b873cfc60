/*
 * Keeps rows in a vector indexed by id, beside a list of ids in display order, a deleted flag per
 * id and a log of changes. Inserts append and deletes only set the flag, so an id stays valid
 * until SetStoreData replaces the data. The log has one entry per changed row, with its values
 * from before the first change. Merging drops entries and keeps the current values; cancelling
 * writes the originals back.
 */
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
    // All widths are checked before anything is replaced, so a bad row leaves the old columns,
    // rows and log as they were.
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

// Must run before the row's values are overwritten, because the first entry copies them as the
// original. Later calls touch only kind and sequence: a modify followed by a delete becomes one
// Delete that still holds the values from before the modify.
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
    // A negative beforeId, or one not found in the order, puts the new row at the end.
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
    // Only the values are freed. The slot itself stays, since removing it would shift every later
    // id.
    rows_[size_t(id)].clear();
    rows_[size_t(id)].shrink_to_fit();
}

std::vector<int> TMemDataSet::loggedRows() const
{
    std::vector<std::pair<quint64, int>> entries;
    entries.reserve(log_.size());
    for (const auto& [id, e] : log_) entries.push_back({e.seq, id});
    // The map has no order of its own, so the sequence number decides: changes to rows 4, 7 and 4
    // again come out as 7, 4.
    std::sort(entries.begin(), entries.end());
    std::vector<int> ids;
    ids.reserve(entries.size());
    for (const auto& e : entries) ids.push_back(e.second);
    return ids;
}

std::vector<TChange> TMemDataSet::ChangeLog() const
{
    std::vector<TChange> out;
    for (int id : loggedRows()) {
        const LogEntry& e = log_.at(id);
        out.push_back(TChange{id, e.kind, e.original, rows_[size_t(id)]});
    }
    return out;
}

std::vector<TChange> TMemDataSet::TakeChangeLog()
{
    std::vector<TChange> out;
    for (int id : loggedRows()) {
        // The entry stays in the log with its original moved out, so RestoreChangeLog must run
        // before CancelUpdates could bring the old values back.
        LogEntry& e = log_.at(id);
        out.push_back(TChange{id, e.kind, std::move(e.original), rows_[size_t(id)]});
    }
    return out;
}

void TMemDataSet::RestoreChangeLog(std::vector<TChange>& changes)
{
    for (TChange& ch : changes)
        if (const auto it = log_.find(ch.Row); it != log_.end()) it->second.original = std::move(ch.Original);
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
    // forget() does not touch log_, so the loop's iterators stay valid.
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
