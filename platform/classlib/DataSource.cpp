/*
 * Passes a dataset's events on to the links that show it, and lets a link keep a window of rows
 * around the current one. Source and dataset are tied by a pointer and a list entry, as are link
 * and source, and the destructors here undo both ties. A change of dataset, source or enabled flag
 * ends in sourceActiveChanged, while the dataset's own events come through dataEvent, links first
 * and then the handlers.
 */
#include "DataSource.h"

#include <algorithm>

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    if (dataSet_) dataSet_->sources_.removeOne(this);
    dataSet_ = nullptr;
    for (TDataLink* l : QList<TDataLink*>(links_)) {
        // Cleared before the call, so the link already reads as inactive in its ActiveChanged.
        l->source_ = nullptr;
        l->sourceActiveChanged();
    }
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->sources_.removeOne(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->sources_.append(this);
    linksActiveChanged();
    if (OnStateChange) OnStateChange(this);
}

void TDataSource::SetEnabled(bool on)
{
    if (on == enabled_) return;
    enabled_ = on;
    linksActiveChanged();
}

void TDataSource::dataSetDestroyed()
{
    // Unlike SetDataSet, this leaves the dataset's source list alone and raises no OnStateChange.
    dataSet_ = nullptr;
    linksActiveChanged();
}

void TDataSource::linksActiveChanged()
{
    const QList<TDataLink*> links = links_;  // a link may leave meanwhile; const, so not detached
    for (TDataLink* l : links)
        if (links_.contains(l)) l->sourceActiveChanged();
}

void TDataSource::dataEvent(TDataEvent event, TField* field, int distance)
{
    if (!enabled_) return;
    const QList<TDataLink*> links = links_;
    for (TDataLink* l : links)
        if (links_.contains(l)) l->sourceEvent(event, field, distance);
    switch (event) {
    case TDataEvent::ActiveChanged:
    case TDataEvent::StateChanged:
        if (OnStateChange) OnStateChange(this);
        break;
    case TDataEvent::DataSetChanged:
    case TDataEvent::Scrolled:
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    case TDataEvent::RecordChanged:
        if (OnDataChange) OnDataChange(this, field);
        break;
    case TDataEvent::UpdateRecord: break;
    }
}

TDataLink::~TDataLink()
{
    if (source_) source_->links_.removeOne(this);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (source == source_) return;
    if (source_) source_->links_.removeOne(this);
    source_ = source;
    if (source_) source_->links_.append(this);
    sourceActiveChanged();
}

bool TDataLink::Active() const
{
    return source_ && source_->Enabled() && source_->DataSet() && source_->DataSet()->Active();
}

bool TDataLink::Editing() const
{
    if (!Active()) return false;
    const TDataSetState s = DataSet()->State();
    return s == TDataSetState::Edit || s == TDataSetState::Insert;
}

bool TDataLink::Edit()
{
    if (Active() && !Editing()) DataSet()->Edit();
    // Asked again, since the call may leave the state as it was.
    return Editing();
}

void TDataLink::SetBufferCount(int rows)
{
    bufferCount_ = std::max(1, rows);
    adjustWindow();
}

int TDataLink::ActiveRecord() const
{
    const int row = Active() ? DataSet()->ActiveRow() : -1;
    // Dataset row 7 in a window that starts at 5 gives 2.
    return row < 0 ? -1 : row - firstRow_;
}

int TDataLink::RecordCount() const
{
    if (!Active()) return 0;
    // With 12 rows, a buffer of 5 and firstRow_ 10, the 2 rows left are counted.
    return std::clamp(DataSet()->VisibleRowCount() - firstRow_, 0, bufferCount_);
}

// Moves the window just far enough to take in the current row: 5 rows from 0 with row 7 current
// become 3 to 7. The clamp then closes a gap at the end: with 6 rows left and row 5 current, a
// start of 3 becomes 1.
void TDataLink::adjustWindow()
{
    if (!Active()) {
        firstRow_ = 0;
        return;
    }
    const int rows = DataSet()->VisibleRowCount();
    const int current = DataSet()->ActiveRow();
    if (current >= 0) {
        if (current < firstRow_) firstRow_ = current;
        else if (current >= firstRow_ + bufferCount_) firstRow_ = current - bufferCount_ + 1;
    }
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, rows - bufferCount_));
}

void TDataLink::sourceActiveChanged()
{
    // Refreshed without EditingChanged, so the next StateChanged is compared with the present
    // state.
    editing_ = Editing();
    firstRow_ = 0;
    adjustWindow();
    ActiveChanged();
}

void TDataLink::sourceEvent(TDataEvent event, TField* field, int distance)
{
    switch (event) {
    case TDataEvent::ActiveChanged: sourceActiveChanged(); break;
    case TDataEvent::StateChanged:
        // A step from Edit to Insert keeps Editing true and so calls nothing.
        if (Editing() != editing_) {
            editing_ = !editing_;
            EditingChanged();
        }
        break;
    case TDataEvent::DataSetChanged:
        adjustWindow();
        DataSetChanged();
        break;
    case TDataEvent::Scrolled:
        adjustWindow();
        DataSetScrolled(distance);
        break;
    case TDataEvent::RecordChanged: RecordChanged(field); break;
    case TDataEvent::UpdateRecord: UpdateData(); break;
    }
}
