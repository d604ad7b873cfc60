#pragma once
// The link between a dataset and the controls that show it. A data source
// passes the dataset's notifications to its data links (data-aware controls,
// grids) and raises its own events; a disabled source passes nothing.
#include "Component.h"
#include "DataSet.h"

#include <QList>
#include <functional>

class TDataLink;
class TField;

// `field` is the field that changed, or null when the whole record or dataset did.
using TDataChangeEvent = std::function<void(TComponent* sender, TField* field)>;

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // The dataset's state; Inactive without a dataset.
    TDataSetState State() const { return dataSet_ ? dataSet_->State() : TDataSetState::Inactive; }

    // A field changed, the record was read again, the cursor moved or the rows changed.
    TDataChangeEvent OnDataChange;
    // The dataset opened, closed or changed between browse, edit and insert.
    TNotifyEvent OnStateChange;

private:
    friend class TDataSet;
    friend class TDataLink;
    void dataEvent(TDataEvent event, TField* field, int distance);
    void dataSetDestroyed();
    void linksActiveChanged();

    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    QList<TDataLink*> links_;
};

// Base of everything that shows a dataset through a data source. A grid also
// keeps a window of BufferCount rows from FirstRow that holds the current row.
class TDataLink {
public:
    TDataLink() = default;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;
    virtual ~TDataLink();

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
    // The source is enabled and its dataset open.
    bool Active() const;
    bool Editing() const;
    // Puts the dataset into edit when it is not; true when it is editing afterwards.
    bool Edit();

    int BufferCount() const { return bufferCount_; }
    void SetBufferCount(int rows);
    // The dataset row (ReadRow) shown first, the current row within the window
    // (-1 when there is none) and the number of rows in the window.
    int FirstRow() const { return firstRow_; }
    int ActiveRecord() const;
    int RecordCount() const;

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled(int /*distance*/) {}
    // `field` null: the whole record.
    virtual void RecordChanged(TField* /*field*/) {}
    virtual void EditingChanged() {}
    // Before a post: write pending text into the field; throwing stops the post.
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    void sourceEvent(TDataEvent event, TField* field, int distance);
    void sourceActiveChanged();
    void adjustWindow();

    TDataSource* source_ = nullptr;
    int bufferCount_ = 1;
    int firstRow_ = 0;
    bool editing_ = false;
};
