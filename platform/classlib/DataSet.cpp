/*
 * Implements an editable cursor over the rows of a store reached through the Store and Internal
 * calls. view_ lists row ids in index and filter order, cur_ is a position in that list, and
 * buffer_ holds the current record by field index, unsaved edits included. Navigation first
 * settles an open edit through CheckBrowseMode; methods then adjust view_ and cur_, reload the
 * buffer and tell the data sources through dataEvent, with the After handlers last. active_ points
 * at buffer_ except while ReadRow works on another row.
 */
#include "DataSet.h"
#include "DataSource.h"
#include "DbMessages.h"
#include "Field.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <algorithm>

namespace {
// Kept apart from -1, which currentId and positionOf return for no row.
constexpr int kPending = -2;  // the record being inserted, not in the store yet
}

// A calculation run: the flags are restored however the handler ends.
class TDataSet::CalcRun {
public:
    CalcRun(TDataSet& ds, bool recordRead)
        : ds_(ds), savedRead_(ds.recordReadRun_), savedRunning_(ds.calcRunning_)
    {
        ds.calcRunning_ = true;
        // With recordRead false, State() goes on reporting Edit or Insert while an edit
        // recalculates its record.
        ds.recordReadRun_ = recordRead;
    }
    ~CalcRun()
    {
        ds_.calcRunning_ = savedRunning_;
        ds_.recordReadRun_ = savedRead_;
    }

private:
    TDataSet& ds_;
    bool savedRead_, savedRunning_;
};

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet()
{
    // Handlers do not run any more: what they touch may be gone already.
    for (TField* f : fields_) f->dataSet_ = nullptr;
    // A derived class's part is already destroyed at this point, so the store is neither read nor
    // closed from here.
    fields_.clear();
    const QList<TDataSource*> sources = sources_;
    for (TDataSource* s : sources) s->dataSetDestroyed();
}

TDataSetState TDataSet::State() const
{
    return recordReadRun_ ? TDataSetState::Calculating : state_;
}

void TDataSet::checkActive() const
{
    if (!Active()) throw EDatabaseError(DbMessages::DataSetClosed());
}

void TDataSet::setState(TDataSetState state)
{
    if (state_ == state) return;
    state_ = state;
    dataEvent(TDataEvent::StateChanged);
}

void TDataSet::dataEvent(TDataEvent event, TField* field, int distance)
{
    // Pending text of a control is written even while controls are disabled.
    if (disableCount_ > 0 && event != TDataEvent::UpdateRecord) return;
    // A copy, since a source may leave during the event; const, so that it is not detached.
    const QList<TDataSource*> sources = sources_;
    // A source that left because of an earlier source's reaction is still in the copy; the test
    // against the live list skips it.
    for (TDataSource* s : sources)
        if (sources_.contains(s)) s->dataEvent(event, field, distance);
}

// --- Open and close ---------------------------------------------------------

void TDataSet::Open()
{
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(this);
    // Outside the try block: if this throws, no state of the dataset has changed and there is
    // nothing to undo.
    InternalOpen();
    try {
        bindFields();
        if (filtered_) bindFilter(filter_);
        indexColumns_ = dataColumns(indexFieldNames_);
        state_ = TDataSetState::Browse;
        buildView();
    } catch (...) {
        // An unknown field, filter name or index name ends up here. The dataset goes back to fully
        // closed before the caller sees the exception.
        state_ = TDataSetState::Inactive;
        view_.clear();
        ordered_ = {};
        orderedValid_ = false;
        unbindFields();
        InternalClose();
        throw;
    }
    placeCursor(0);
    // placeCursor sets this flag only for an empty view, but a fresh opening stands at the
    // beginning in either case.
    bof_ = true;
    // The buffer is still all null here; the values of the first record are announced by
    // DataSetChanged, after readCurrent.
    dataEvent(TDataEvent::ActiveChanged);
    readCurrent();
    dataEvent(TDataEvent::DataSetChanged);
    if (AfterOpen) AfterOpen(this);
    if (AfterScroll) AfterScroll(this);
}

void TDataSet::Close()
{
    if (!Active()) return;
    ClosingEdit();
    if (BeforeClose) BeforeClose(this);
    closeQuietly();
    if (AfterClose) AfterClose(this);
}

void TDataSet::closeQuietly()
{
    // The close without BeforeClose and AfterClose. View and cursor are emptied before the store
    // closes, so no row id outlives it, and the sources are told last, when the dataset is
    // inactive throughout.
    state_ = TDataSetState::Inactive;
    modified_ = false;
    view_.clear();
    ordered_ = {};
    orderedValid_ = false;
    cur_ = -1;
    bof_ = eof_ = true;
    InternalClose();
    unbindFields();
    dataEvent(TDataEvent::ActiveChanged);
}

// --- Fields -------------------------------------------------------------------

void TDataSet::addField(TField* field)
{
    // An open dataset has its buffer sized and its columns bound for the present fields, so the
    // list may grow only while it is closed.
    if (Active()) throw EDatabaseError(DbMessages::DataSetOpen());
    fields_.append(field);
    reindexFields();
}

void TDataSet::removeField(TField* field)
{
    // Freeing a persistent field of an open dataset (a data module being freed)
    // closes it first, without handlers.
    if (Active() && !field->dynamic_) closeQuietly();
    fields_.removeOne(field);
    field->index_ = -1;
    field->column_ = -1;
    reindexFields();
}

void TDataSet::reindexFields()
{
    for (int i = 0; i < fields_.size(); ++i) fields_[i]->index_ = i;
}

void TDataSet::bindFields()
{
    // Without persistent fields, each store column gets a dynamic field, which unbindFields
    // deletes again on closing.
    if (fields_.isEmpty()) {
        const QList<TColumnDef>& cols = StoreColumns();
        for (const TColumnDef& c : cols) {
            auto* f = new TField(this, c.Type, c.Size);
            f->fieldName_ = c.Name;
            f->dynamic_ = true;
            f->dataSet_ = this;
            fields_.append(f);
        }
        reindexFields();
    }
    bindColumns();
    hasCalc_ = hasLookup_ = false;
    for (const TField* f : fields_) {
        hasCalc_ = hasCalc_ || f->kind_ == TFieldKind::Calculated;
        hasLookup_ = hasLookup_ || f->kind_ == TFieldKind::Lookup;
    }
    // One slot per field, found by the field's index_, not by its store column.
    buffer_.assign(size_t(fields_.size()), Variant());
}

namespace {

// Exactly equal; a shared text is known without comparing.
bool identical(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

}  // namespace

bool TDataSet::Binding::fits(const QList<TColumnDef>& cols, const QList<TField*>& fields) const
{
    // Names must be identical here. A store column renamed only in case misses the kept binding
    // and goes through the SameText search of bindColumns again.
    if (cols.size() != columns.size() || size_t(fields.size()) != this->fields.size()) return false;
    if (cols.constData() != columns.constData())
        for (qsizetype c = 0; c < cols.size(); ++c)
            if (!identical(cols[c].Name, columns[c].Name)) return false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const TField* f = fields[i];
        const BoundField& b = this->fields[size_t(i)];
        if ((f->kind_ == TFieldKind::Data) != b.data || !identical(f->fieldName_, b.name)) return false;
    }
    return true;
}

void TDataSet::bindColumns()
{
    const QList<TColumnDef>& cols = StoreColumns();
    // A reopening mostly brings the columns of one of the last few (a shared
    // dataset takes turns between a few queries): a binding found then holds
    // while every column and data field is named as it was.
    for (const Binding& b : bindings_) {
        if (!b.fits(cols, fields_)) continue;
        for (size_t i = 0; i < b.fields.size(); ++i) fields_[qsizetype(i)]->column_ = b.fields[i].column;
        return;
    }
    for (TField* f : fields_) {
        f->column_ = -1;
        if (f->kind_ != TFieldKind::Data) continue;
        for (int c = 0; c < cols.size() && f->column_ < 0; ++c)
            if (SameText(cols[c].Name, f->fieldName_)) f->column_ = c;
        // Thrown before the binding is stored, so an incomplete binding is never kept.
        if (f->column_ < 0) throw EDatabaseError(DbMessages::FieldNotFound(f->fieldName_));
    }
    // The front is the oldest one added; finding a binding does not move it to the back.
    if (bindings_.size() == kBindings) bindings_.erase(bindings_.begin());
    Binding& b = bindings_.emplace_back();
    b.columns = cols;  // shared, not copied
    b.fields.reserve(size_t(fields_.size()));
    for (const TField* f : fields_) b.fields.push_back({f->fieldName_, f->kind_ == TFieldKind::Data, f->column_});
}

void TDataSet::unbindFields()
{
    bool dynamic = false;
    for (TField* f : fields_) {
        f->column_ = -1;
        dynamic = dynamic || f->dynamic_;
    }
    if (dynamic) {
        for (qsizetype i = 0; i < fields_.size();) {
            TField* f = fields_[i];
            if (!f->dynamic_) {
                ++i;
                continue;
            }
            // Off the list and cut from the dataset before it is deleted. The next field moves
            // into position i, so i does not advance.
            fields_.removeAt(i);
            f->dataSet_ = nullptr;
            delete f;
        }
        reindexFields();
    }
    buffer_.clear();
}

TField* TDataSet::FindField(const QString& fieldName) const
{
    for (TField* f : fields_)
        if (SameText(f->fieldName_, fieldName)) return f;
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& fieldName) const
{
    if (TField* f = FindField(fieldName)) return f;
    throw EDatabaseError(DbMessages::FieldNotFound(fieldName));
}

Variant TDataSet::FieldValues(const QString& fieldName) const { return FieldByName(fieldName)->Value(); }

void TDataSet::SetFieldValues(const QString& fieldName, const Variant& value)
{
    FieldByName(fieldName)->SetValue(value);
}

std::vector<int> TDataSet::dataColumns(const QString& names) const
{
    std::vector<int> cols;
    if (names.isEmpty()) return cols;
    // "City; Name;" gives the columns of City and Name: blanks around a name are trimmed, and the
    // empty part after the last semicolon is skipped.
    for (const QString& part : names.split(u';')) {
        const QString name = Trim(part);
        if (name.isEmpty()) continue;
        const TField* f = FieldByName(name);
        // Calculated and lookup fields have no column in the store, so they cannot serve as index,
        // filter, search key or lookup result.
        if (f->kind_ != TFieldKind::Data || f->column_ < 0)
            throw EDatabaseError(DbMessages::NotADataField(f->DisplayLabel()));
        cols.push_back(f->column_);
    }
    return cols;
}

int TDataSet::dataColumn(const QString& name) const
{
    const std::vector<int> cols = dataColumns(name);
    // Exactly one name is wanted: an empty text or "A;B" is reported as a field not found.
    if (cols.size() != 1) throw EDatabaseError(DbMessages::FieldNotFound(name));
    return cols.front();
}

void TDataSet::bindFilter(FilterExpression& filter) const
{
    // dataColumn throws for a name that is no data field, so callers bind a filter before they
    // change any state.
    filter.Bind([this](const QString& name) { return dataColumn(name); });
}

// --- The view of the store ------------------------------------------------------

void TDataSet::buildView(bool sameRows)
{
    // Filtering rows already in index order keeps that order: a filter switch
    // over unchanged rows and index sorts nothing again.
    if (!sameRows || !orderedValid_) {
        ordered_.clear();
        StoreRows(ordered_);
        if (!indexColumns_.empty()) {
            // Columns count from left to right: with "City;Name", Name decides only between equal
            // cities. Rows equal in all index columns keep the order StoreRows gave them.
            std::stable_sort(ordered_.begin(), ordered_.end(), [this](int a, int b) {
                const std::vector<Variant>& ra = StoreRow(a);
                const std::vector<Variant>& rb = StoreRow(b);
                for (int c : indexColumns_) {
                    const int r = Variant::Compare(ra[size_t(c)], rb[size_t(c)]);
                    if (r != 0) return r < 0;
                }
                return false;
            });
        }
        orderedValid_ = true;
    }
    if (!filtered_ || filter_.IsEmpty()) {
        view_ = ordered_;
        return;
    }
    view_.clear();
    // Going through ordered_ keeps the index order without sorting the result.
    for (int id : ordered_)
        if (filter_.Matches(StoreRow(id))) view_.push_back(id);
}

int TDataSet::positionOf(int id) const
{
    const auto it = std::find(view_.begin(), view_.end(), id);
    return it == view_.end() ? -1 : int(it - view_.begin());
}

int TDataSet::currentId() const
{
    // During an insert this is kPending, which must not be passed to StoreRow.
    return cur_ >= 0 && cur_ < int(view_.size()) ? view_[size_t(cur_)] : -1;
}

// Puts the cursor on `row`, clamped to the rows there are.
void TDataSet::placeCursor(int row)
{
    const int n = int(view_.size());
    // Row 5 of three rows becomes 2. Without rows the cursor is -1 and both end flags are set, a
    // state the navigation methods rely on.
    cur_ = n == 0 ? -1 : std::clamp(row, 0, n - 1);
    bof_ = eof_ = n == 0;
}

void TDataSet::StoreChanged()
{
    if (!Active()) return;
    const int id = currentId();
    const int row = cur_;
    buildView();
    // The record is found again by its id, since its position may have changed. If it is gone, the
    // cursor stays at about the same place.
    const int p = positionOf(id);
    placeCursor(p >= 0 ? p : row);
    readCurrent();
    dataEvent(TDataEvent::DataSetChanged);
}

// --- Records and calculated fields -------------------------------------------------

void TDataSet::loadRecord(int id, std::vector<Variant>& buffer) const
{
    buffer.resize(size_t(fields_.size()));
    const std::vector<Variant>& row = StoreRow(id);
    for (const TField* f : fields_) {
        if (f->column_ >= 0) buffer[size_t(f->index_)] = row[size_t(f->column_)];
        else buffer[size_t(f->index_)] = Variant();
    }
}

void TDataSet::readCurrent()
{
    const int id = currentId();
    // The record being inserted exists only in buffer_; loading would have no store row to read
    // and would lose the entered values.
    if (id == kPending) return;
    if (id < 0) {
        buffer_.assign(size_t(fields_.size()), Variant());
        return;
    }
    loadRecord(id, buffer_);
    calculate(true);
}

void TDataSet::calculate(bool recordRead)
{
    // Values set by a calculation come back through storeValue, and a handler may touch fields
    // freely: the running flag keeps that from starting another calculation.
    if ((!hasCalc_ && !hasLookup_) || calcRunning_) return;
    std::vector<Variant>& buffer = *active_;
    // Cleared first, so a field the handler leaves unset is null and does not show a value from an
    // earlier run.
    for (const TField* f : fields_)
        if (f->kind_ != TFieldKind::Data) buffer[size_t(f->index_)] = Variant();
    CalcRun run(*this, recordRead);
    // Lookups come before the handler, so OnCalcFields can use their results.
    for (const TField* f : fields_)
        if (f->kind_ == TFieldKind::Lookup) buffer[size_t(f->index_)] = f->coerce(lookupValue(f));
    if (hasCalc_ && OnCalcFields) OnCalcFields(this);
}

Variant TDataSet::lookupValue(const TField* field) const
{
    const TDataSet* source = field->LookupDataSet();
    if (!source || !source->Active()) return Variant();
    std::vector<Variant> keys;
    for (const QString& part : field->KeyFields().split(u';')) {
        if (Trim(part).isEmpty()) continue;
        keys.push_back(FieldByName(Trim(part))->Value());
        // keyMatches lets null match null, so without this return an empty key could find a source
        // row whose key is empty too.
        if (keys.back().IsNull()) return Variant();
    }
    return source->Lookup(field->LookupKeyFields(), keys, field->LookupResultField());
}

bool TDataSet::storeValue(TField* field, Variant value)
{
    (*active_)[size_t(field->index_)] = std::move(value);
    // Writes of a calculation run start nothing.
    if (calcRunning_) return false;
    // Only data fields make the record modified. Dependent fields are recalculated before the
    // event, so that controls reacting to it read the new results.
    if (field->kind_ == TFieldKind::Data) {
        modified_ = true;
        if (autoCalc_) calculate(false);
    }
    dataEvent(TDataEvent::RecordChanged, field);
    return true;
}

void TDataSet::checkRequired() const
{
    for (const TField* f : fields_)
        if (f->kind_ == TFieldKind::Data && f->required_ && buffer_[size_t(f->index_)].IsNull())
            throw EDatabaseError(DbMessages::RequiredField(f->DisplayLabel()));
}

// --- Navigation ------------------------------------------------------------------------

int TDataSet::RecNo() const { return Active() ? cur_ + 1 : 0; }

bool TDataSet::IsEmpty() const { return !Active() || view_.empty(); }

int TDataSet::RecordCount() const
{
    if (!Active()) return 0;
    // The pending record is in view_ but is not counted until it is posted.
    return int(view_.size()) - (state_ == TDataSetState::Insert ? 1 : 0);
}

void TDataSet::scrollTo(int row, bool bof, bool eof)
{
    const int old = cur_;
    placeCursor(row);
    if (!view_.empty()) {
        // The flags say how the cursor got here, not where it is: First sets Bof, while
        // SetRecNo(1) on the same row does not. An empty view keeps both flags set by placeCursor.
        bof_ = bof;
        eof_ = eof;
    }
    readCurrent();
    // The distance is the one actually moved, after clamping.
    dataEvent(TDataEvent::Scrolled, nullptr, cur_ - old);
    if (AfterScroll) AfterScroll(this);
}

void TDataSet::First()
{
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(this);
    scrollTo(0, true, false);
}

void TDataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(this);
    scrollTo(int(view_.size()) - 1, false, true);
}

int TDataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(this);
    // An empty view has both flags set and returns here, so the clamp below has at least one row
    // to work with.
    if (!((distance > 0 && !eof_) || (distance < 0 && !bof_))) return 0;
    const int n = int(view_.size());
    const int target = cur_ + distance;
    const int old = cur_;
    cur_ = std::clamp(target, 0, n - 1);
    // With three rows and the cursor on row 1, MoveBy(5) aims at 6, stops on row 2, sets Eof and
    // returns 1. One step from row 2 aims at 3: nothing moves, yet Eof becomes true, which is what
    // ends a loop that runs until Eof.
    bof_ = target < 0;
    eof_ = target >= n;
    const int moved = cur_ - old;
    if (moved != 0) readCurrent();
    dataEvent(TDataEvent::Scrolled, nullptr, moved);
    if (AfterScroll) AfterScroll(this);
    return moved;
}

void TDataSet::SetRecNo(int recNo)
{
    checkActive();
    CheckBrowseMode();
    if (view_.empty()) return;
    const int row = std::clamp(recNo, 1, int(view_.size())) - 1;
    // Already there: no scroll handlers run, and Bof and Eof stay as they were.
    if (row == cur_) return;
    if (BeforeScroll) BeforeScroll(this);
    scrollTo(row, false, false);
}

bool TDataSet::Locate(const QString& keyFields, const Variant& keyValue, TLocateOptions options)
{
    return Locate(keyFields, std::vector<Variant>{keyValue}, options);
}

namespace {

// Key values with their texts, made once for a whole search.
struct SearchKeys {
    SearchKeys(const std::vector<Variant>& values) : values(values)
    {
        for (const Variant& v : values) texts.push_back(v.AsString());
    }
    const std::vector<Variant>& values;
    std::vector<QString> texts;
};

bool keyMatches(const Variant& value, const Variant& key, const QString& keyText, TLocateOptions options)
{
    // A null matches only a null, whatever the options.
    if (value.IsNull() || key.IsNull()) return value.IsNull() && key.IsNull();
    if (const QString* text = value.IfString()) {
        // A text column is compared with the key's text, so a numeric key 12 finds the text "12".
        // The options apply only here; other types go through Variant::Compare.
        const Qt::CaseSensitivity cs =
            options.testFlag(TLocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return options.testFlag(TLocateOption::PartialKey) ? text->startsWith(keyText, cs)
                                                           : text->compare(keyText, cs) == 0;
    }
    return Variant::Compare(value, key) == 0;
}

bool rowMatches(const std::vector<Variant>& row, const std::vector<int>& cols, const SearchKeys& keys,
                TLocateOptions options)
{
    for (size_t k = 0; k < cols.size(); ++k)
        if (!keyMatches(row[size_t(cols[k])], keys.values[k], keys.texts[k], options)) return false;
    return true;
}

}  // namespace

bool TDataSet::Locate(const QString& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    // Resolved after CheckBrowseMode, so an open edit is settled even when the names prove wrong.
    const std::vector<int> cols = dataColumns(keyFields);
    if (cols.size() != keyValues.size()) throw EDatabaseError(DbMessages::KeyValueCount(int(cols.size()), int(keyValues.size())));
    const SearchKeys keys(keyValues);
    // The search starts at the first row of the view, not at the cursor. BeforeScroll runs only
    // once a match is found, and a failed search leaves the cursor alone.
    for (size_t i = 0; i < view_.size(); ++i) {
        if (!rowMatches(StoreRow(view_[i]), cols, keys, options)) continue;
        if (BeforeScroll) BeforeScroll(this);
        scrollTo(int(i), false, false);
        return true;
    }
    return false;
}

Variant TDataSet::Lookup(const QString& keyFields, const std::vector<Variant>& keyValues, const QString& resultField) const
{
    if (!Active()) return Variant();
    const std::vector<int> cols = dataColumns(keyFields);
    if (cols.size() != keyValues.size()) throw EDatabaseError(DbMessages::KeyValueCount(int(cols.size()), int(keyValues.size())));
    const int result = dataColumn(resultField);
    const SearchKeys keys(keyValues);
    for (int id : view_) {
        // Lookup does not settle an open edit, so the view may contain the pending record, which
        // has no store row.
        if (id == kPending) continue;
        const std::vector<Variant>& row = StoreRow(id);
        if (rowMatches(row, cols, keys, {})) return row[size_t(result)];
    }
    return Variant();
}

// --- Filter and order -------------------------------------------------------------------

void TDataSet::refilter(const std::function<void()>& commit)
{
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(this);
    // The new filter takes effect only now: an edit posted by CheckBrowseMode still belongs to the
    // old one, and an exception from it or from BeforeScroll leaves the old filter in force.
    commit();
    buildView(true);
    placeCursor(0);
    bof_ = true;
    readCurrent();
    dataEvent(TDataEvent::DataSetChanged);
    if (AfterScroll) AfterScroll(this);
}

void TDataSet::SetFilter(const QString& text)
{
    // Parsed before anything changes, so a text that cannot be parsed leaves the present filter
    // standing.
    FilterExpression parsed = FilterExpression::Parse(text);
    if (!Active() || !filtered_) {
        if (Active()) CheckBrowseMode();
        filterText_ = text;
        // Kept unbound while it is not in use; Open or SetFiltered binds it to the columns when it
        // is needed.
        filter_ = std::move(parsed);
        return;
    }
    bindFilter(parsed);
    refilter([&] {
        filterText_ = text;
        filter_ = std::move(parsed);
    });
}

void TDataSet::SetFiltered(bool on)
{
    if (on == filtered_) return;
    if (!Active()) {
        filtered_ = on;
        return;
    }
    // The copy is bound, so a failure leaves filter_ and filtered_ untouched.
    FilterExpression bound = filter_;
    if (on) bindFilter(bound);
    refilter([&] {
        filtered_ = on;
        filter_ = std::move(bound);
    });
}

void TDataSet::SetIndexFieldNames(const QString& names)
{
    if (!Active()) {
        indexFieldNames_ = names;
        return;
    }
    // Names are resolved before the edit is settled and the order replaced, so a wrong one changes
    // nothing. While closed they are only stored, and Open resolves them.
    std::vector<int> cols = dataColumns(names);
    CheckBrowseMode();
    const int id = currentId();
    indexFieldNames_ = names;
    indexColumns_ = std::move(cols);
    buildView();
    // The cursor stays on its record in the new order, or goes to the first row if there was none.
    placeCursor(std::max(positionOf(id), 0));
    readCurrent();
    dataEvent(TDataEvent::DataSetChanged);
}

// --- Editing -------------------------------------------------------------------------------

void TDataSet::CheckBrowseMode()
{
    checkActive();
    if (!editing()) return;
    // Controls write their pending text first. That may set modified_, which decides between Post
    // and Cancel.
    UpdateRecord();
    if (modified_) Post();
    else Cancel();
}

void TDataSet::UpdateRecord()
{
    if (editing()) dataEvent(TDataEvent::UpdateRecord);
}

void TDataSet::Edit()
{
    checkActive();
    if (editing()) return;
    if (view_.empty()) {
        // With no record to edit, editing an empty dataset starts a new one.
        Insert();
        return;
    }
    if (BeforeEdit) BeforeEdit(this);
    // Editing starts from the values now in the store, not from those loaded when the cursor
    // arrived.
    readCurrent();
    modified_ = false;
    setState(TDataSetState::Edit);
    dataEvent(TDataEvent::RecordChanged);
    if (AfterEdit) AfterEdit(this);
}

void TDataSet::Insert() { insertRecord(false); }

void TDataSet::Append() { insertRecord(true); }

void TDataSet::insertRecord(bool append)
{
    checkActive();
    CheckBrowseMode();
    if (BeforeInsert) BeforeInsert(this);
    if (BeforeScroll) BeforeScroll(this);
    const int id = currentId();
    // Where Cancel puts the cursor back; -1 if the dataset was empty.
    insertReturn_ = cur_;
    insertBefore_ = append ? -1 : id;
    // With ids a, b, c and the cursor on b, Insert makes a, pending, b, c and remembers b as the
    // row to insert before. Append puts the pending record after c and remembers -1.
    const int row = append || cur_ < 0 ? int(view_.size()) : cur_;
    view_.insert(view_.begin() + row, kPending);
    cur_ = row;
    bof_ = eof_ = false;
    buffer_.assign(size_t(fields_.size()), Variant());
    setState(TDataSetState::Insert);
    try {
        if (OnNewRecord) OnNewRecord(this);
    } catch (...) {
        // A failing OnNewRecord takes the insert back completely, and the caller still gets the
        // exception.
        view_.erase(view_.begin() + row);
        placeCursor(insertReturn_);
        modified_ = false;
        setState(TDataSetState::Browse);
        readCurrent();
        dataEvent(TDataEvent::DataSetChanged);
        throw;
    }
    // Defaults set by OnNewRecord do not count as changes, so a new record the user never touched
    // is cancelled, not posted, when the cursor moves on.
    modified_ = false;
    dataEvent(TDataEvent::DataSetChanged);
    if (AfterInsert) AfterInsert(this);
    if (AfterScroll) AfterScroll(this);
}

void TDataSet::Post()
{
    checkActive();
    if (!editing()) return;
    UpdateRecord();
    if (BeforePost) BeforePost(this);
    // Checked after BeforePost, so that the handler can still fill in required fields. A failure
    // here leaves the dataset in edit.
    checkRequired();
    const bool inserting = state_ == TDataSetState::Insert;
    // An update starts from the stored row, so columns without a field keep their values; an
    // insert starts from nulls.
    std::vector<Variant> values;
    if (inserting) values.assign(size_t(StoreColumns().size()), Variant());
    else values = StoreRow(currentId());
    for (const TField* f : fields_)
        if (f->column_ >= 0) values[size_t(f->column_)] = buffer_[size_t(f->index_)];
    const int row = cur_;
    int id = currentId();
    // The store gives the new record its id. The state changes only after the store call, so if
    // that throws, the edit stays open with its values.
    if (inserting) id = StoreInsert(insertBefore_, std::move(values));
    else StoreUpdate(id, std::move(values));
    modified_ = false;
    setState(TDataSetState::Browse);
    // Rebuilt from the store, which replaces the pending entry with the real row and puts the
    // record where index and filter want it.
    buildView();
    const int p = positionOf(id);
    // A posted record that the filter now excludes is not in the view; the cursor then stays at
    // the same position, on another row.
    placeCursor(p >= 0 ? p : row);
    readCurrent();
    dataEvent(TDataEvent::DataSetChanged);
    if (AfterPost) AfterPost(this);
}

void TDataSet::Cancel()
{
    checkActive();
    if (!editing()) return;
    if (BeforeCancel) BeforeCancel(this);
    // Cancelling an insert returns to the row that was current: a scroll.
    const bool inserting = state_ == TDataSetState::Insert;
    if (inserting && BeforeScroll) BeforeScroll(this);
    if (inserting) {
        // Only the view held the pending record, so there is nothing to undo in the store.
        view_.erase(view_.begin() + cur_);
        placeCursor(insertReturn_);
    }
    modified_ = false;
    setState(TDataSetState::Browse);
    readCurrent();
    dataEvent(TDataEvent::DataSetChanged);
    if (AfterCancel) AfterCancel(this);
    if (inserting && AfterScroll) AfterScroll(this);
}

void TDataSet::Delete()
{
    checkActive();
    if (state_ == TDataSetState::Insert) {
        // A pending record was never stored, so deleting it is the same as cancelling the insert.
        Cancel();
        return;
    }
    if (view_.empty()) throw EDatabaseError(DbMessages::DataSetEmpty());
    if (BeforeDelete) BeforeDelete(this);
    if (BeforeScroll) BeforeScroll(this);
    StoreDelete(currentId());
    // The id leaves view_ directly, without a new sort, but ordered_ still lists it. Marking it
    // invalid makes the next filter change fetch the rows again.
    orderedValid_ = false;
    view_.erase(view_.begin() + cur_);
    // The row after the deleted one moves into its place and becomes current; after deleting the
    // last row, the new last one does.
    placeCursor(cur_);
    modified_ = false;
    setState(TDataSetState::Browse);
    readCurrent();
    dataEvent(TDataEvent::DataSetChanged);
    if (AfterDelete) AfterDelete(this);
    if (AfterScroll) AfterScroll(this);
}

void TDataSet::Refresh()
{
    checkActive();
    CheckBrowseMode();
    const int row = cur_;
    InternalRefresh();
    // The store's columns may have come back in another order, so the fields look up their
    // positions again.
    bindColumns();
    buildView();
    // The cursor keeps its position here, not its record, unlike in StoreChanged.
    placeCursor(row);
    readCurrent();
    dataEvent(TDataEvent::DataSetChanged);
}

// --- Controls and grid rows -------------------------------------------------------------------

void TDataSet::DisableControls()
{
    // Calls nest, and only the outermost one records the state that EnableControls compares with.
    if (disableCount_++ == 0) {
        activeAtDisable_ = Active();
        stateAtDisable_ = state_;
    }
}

void TDataSet::EnableControls()
{
    // A call without a matching DisableControls does nothing, and inner calls only count down.
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    // Events held back meanwhile are dropped, not queued. The sources get one event for a change
    // of activity or state, then one telling them to read everything again.
    if (Active() != activeAtDisable_) dataEvent(TDataEvent::ActiveChanged);
    else if (state_ != stateAtDisable_) dataEvent(TDataEvent::StateChanged);
    if (Active()) dataEvent(TDataEvent::DataSetChanged);
}

void TDataSet::ReadRow(int row, const std::function<void()>& reader)
{
    checkActive();
    if (row < 0 || row >= int(view_.size()))
        throw EListError(DbMessages::RowOutOfDataSet(row, view_.size()));
    // The current row is read from buffer_, so it shows unsaved edits. This also covers the
    // pending record, which could not be loaded from the store.
    if (row == cur_) {
        reader();
        return;
    }
    std::vector<Variant> record;
    loadRecord(view_[size_t(row)], record);
    // Field reads and calculations go through active_, which points at the local record meanwhile.
    // Being declared after it, restore runs before the record is destroyed, also when the reader
    // throws.
    struct Restore {
        TDataSet& ds;
        ~Restore() { ds.active_ = &ds.buffer_; }
    } restore{*this};
    active_ = &record;
    calculate(true);
    reader();
}

QStringList TDataSet::RowDisplayTexts(int row)
{
    QStringList texts;
    texts.reserve(fields_.size());
    // One ReadRow serves all the texts, so the row is loaded and calculated once.
    ReadRow(row, [&] {
        for (const TField* f : fields_) texts.append(f->DisplayText());
    });
    return texts;
}
