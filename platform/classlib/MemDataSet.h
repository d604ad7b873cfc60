#pragma once
// A dataset that holds its rows in memory as Variants, with the values each row
// had when it was loaded and a log of the rows inserted, modified and deleted
// since then. A dataset that fetches its rows from elsewhere derives from it and
// overrides FetchData; a resolver reads the log and merges what it applied.
#include "DataSet.h"

#include <unordered_map>

// One changed row: its values when loaded (empty for an insert) and now.
struct TChange {
    int Row = -1;
    TUpdateKind Kind = TUpdateKind::Modify;
    std::vector<Variant> Original;
    std::vector<Variant> Current;
};

class TMemDataSet : public TDataSet {
public:
    explicit TMemDataSet(TComponent* owner = nullptr);

    // Replaces the columns and rows (an open dataset is closed first); the log starts empty.
    // Each row holds one value per column. The data stays across Close and Open.
    void LoadData(const QList<TColumnDef>& columns, std::vector<std::vector<Variant>> rows);
    const QList<TColumnDef>& Columns() const { return columns_; }

    // Changed rows, one entry each; a row inserted and then deleted leaves none.
    int ChangeCount() const { return int(log_.size()); }
    // In the order of each row's last change.
    std::vector<TChange> ChangeLog() const;
    // The same for a save, each row's original moved out of the log rather
    // than copied; RestoreChangeLog puts them back when the save fails.
    std::vector<TChange> TakeChangeLog();
    void RestoreChangeLog(std::vector<TChange>& changes);
    // The current values become the original ones and the log empties.
    void MergeChangeLog();
    // The same for one row of the log (a resolver applied it).
    void MergeChange(int row);
    // Every logged change is undone (a pending edit is cancelled first).
    void CancelUpdates();

protected:
    // Open calls it before the rows are taken; the default keeps what LoadData gave.
    virtual void FetchData() {}
    // For FetchData and InternalRefresh of a derived dataset: replaces the data without events.
    void SetStoreData(const QList<TColumnDef>& columns, std::vector<std::vector<Variant>> rows);

    void InternalOpen() override { FetchData(); }
    void InternalClose() override {}
    const QList<TColumnDef>& StoreColumns() const override { return columns_; }
    void StoreRows(std::vector<int>& ids) const override;
    const std::vector<Variant>& StoreRow(int id) const override { return rows_[size_t(id)]; }
    int StoreInsert(int beforeId, std::vector<Variant> values) override;
    void StoreUpdate(int id, std::vector<Variant> values) override;
    void StoreDelete(int id) override;

private:
    struct LogEntry {
        TUpdateKind kind;
        quint64 seq;
        std::vector<Variant> original;
    };
    void forget(int id);
    void logChange(int id, TUpdateKind kind);
    std::vector<int> loggedRows() const;  // in the order of each row's last change

    QList<TColumnDef> columns_;
    std::vector<std::vector<Variant>> rows_;  // by id
    std::vector<int> order_;                  // ids in natural order, deleted ones included until merged
    std::vector<char> gone_;                  // by id: deleted, or inserted and dropped
    std::unordered_map<int, LogEntry> log_;
    quint64 seq_ = 0;
};
