#pragma once
// A dataset: a cursor with states, fields and events over a record store that
// a derived class provides. It keeps the filtered, ordered rows as a vector of
// row ids and reads one record at a time into its buffer; calculated and lookup
// fields are computed each time a record is read, never cached.
#include "Component.h"
#include "FilterExpression.h"
#include "Params.h"
#include "StoreTypes.h"
#include "rtl/FieldType.h"
#include "rtl/Variant.h"

#include <QFlags>
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

class TDataSet;
class TDataSource;
class TField;

enum class TDataSetState { Inactive, Browse, Edit, Insert, Calculating };

using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;

enum class TLocateOption { CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// What a dataset tells its data sources.
enum class TDataEvent { ActiveChanged, StateChanged, DataSetChanged, Scrolled, RecordChanged, UpdateRecord };

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;

    // --- State -------------------------------------------------------------
    TDataSetState State() const;
    bool Active() const { return state_ != TDataSetState::Inactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    // BeforeOpen, open, AfterOpen, AfterScroll (also when it opens empty). A calculation
    // that throws for the first record leaves the dataset open on it, without AfterOpen.
    void Open();
    // BeforeClose, close, AfterClose. A pending edit is discarded without Cancel's events,
    // unless the dataset ends it first (ClosingEdit).
    void Close();
    bool Modified() const { return modified_; }

    // --- Navigation (each ends a pending edit first: CheckBrowseMode) -------
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves up to `distance` rows; returns how far it moved.
    int MoveBy(int distance);
    // Position from 1 among the filtered, ordered rows; 0 when there is none.
    int RecNo() const;
    void SetRecNo(int recNo);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    // No row to show; a record being inserted counts as a row.
    bool IsEmpty() const;
    // Rows that pass the filter; a record being inserted is not counted until posted.
    int RecordCount() const;

    // --- Editing -------------------------------------------------------------
    void Append();
    void Insert();
    // Edit on an empty dataset inserts.
    void Edit();
    void Post();
    // Cancelling an insert returns to the row that was current, with scroll events.
    void Cancel();
    void Delete();
    // Re-reads the store (InternalRefresh) and the current record.
    void Refresh();
    // Ends a pending edit: a modified record is posted, an untouched one cancelled.
    void CheckBrowseMode();
    // Asks data-aware controls to write their pending text into the fields.
    void UpdateRecord();

    // --- Fields ----------------------------------------------------------------
    int FieldCount() const { return int(fields_.size()); }
    TField* Fields(int index) const { return fields_.at(index); }
    const QList<TField*>& FieldList() const { return fields_; }
    TField* FindField(const QString& fieldName) const;
    // Missing: EDatabaseError "Campo 'X' no encontrado".
    TField* FieldByName(const QString& fieldName) const;
    Variant FieldValues(const QString& fieldName) const;
    void SetFieldValues(const QString& fieldName, const Variant& value);
    bool AutoCalcFields() const { return autoCalc_; }
    void SetAutoCalcFields(bool on) { autoCalc_ = on; }

    // --- Filter, order, search -------------------------------------------------
    const QString& Filter() const { return filterText_; }
    // An invalid expression raises EDatabaseError and the old filter stays in force.
    // A change that applies ends a pending edit and moves to the first passing row.
    void SetFilter(const QString& text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool on);
    // Data fields separated by ';', ascending, Null first; ties keep the natural order.
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString& names);
    // First row, in the filtered and ordered rows, whose key fields match; moves there.
    bool Locate(const QString& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options = {});
    bool Locate(const QString& keyFields, const Variant& keyValue, TLocateOptions options = {});
    // The result field of the first row whose key fields equal the values, without
    // moving; Null when the dataset is closed or no row matches.
    Variant Lookup(const QString& keyFields, const std::vector<Variant>& keyValues, const QString& resultField) const;

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }

    // --- Data-aware controls -----------------------------------------------------
    // While disabled no control is notified; enabling sends one dataset-changed.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // --- Rows for a grid ------------------------------------------------------------
    // Rows a grid can show: the filtered, ordered rows and a record being inserted.
    int VisibleRowCount() const { return Active() ? int(view_.size()) : 0; }
    // The current row among them, from 0; -1 when there is none.
    int ActiveRow() const { return Active() ? cur_ : -1; }
    // Runs `reader` with the fields reading row `row` (calculated and lookup fields
    // computed for it) without moving the cursor or firing scroll events. The
    // current row is read as it is, with its pending edits.
    void ReadRow(int row, const std::function<void()>& reader);
    QStringList RowDisplayTexts(int row);

    // --- Events ----------------------------------------------------------------------
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;

protected:
    // --- The record store -------------------------------------------------------------
    // Makes the columns and rows available for opening; throwing leaves the dataset closed.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Re-reads the store for Refresh; by default it stays as it is.
    virtual void InternalRefresh() {}
    virtual const QList<TColumnDef>& StoreColumns() const = 0;
    // Ids of the live rows in their natural order.
    virtual void StoreRows(std::vector<int>& ids) const = 0;
    virtual const std::vector<Variant>& StoreRow(int id) const = 0;
    // Adds a row before row `beforeId` in the natural order (-1: at the end); returns its id.
    virtual int StoreInsert(int beforeId, std::vector<Variant> values) = 0;
    virtual void StoreUpdate(int id, std::vector<Variant> values) = 0;
    virtual void StoreDelete(int id) = 0;
    // Close calls it before anything else; by default a pending edit is
    // discarded. Throwing keeps the dataset open as it was.
    virtual void ClosingEdit() {}
    // A derived dataset changed its store outside the operations above (browse state):
    // the rows are taken again, keeping the current row when it still lives.
    void StoreChanged();

private:
    friend class TField;
    friend class TDataSource;
    class CalcRun;

    void checkActive() const;
    bool editing() const { return state_ == TDataSetState::Edit || state_ == TDataSetState::Insert; }
    void setState(TDataSetState state);
    void closeQuietly();
    void dataEvent(TDataEvent event, TField* field = nullptr, int distance = 0);

    void addField(TField* field);
    void removeField(TField* field);
    void reindexFields();
    void bindFields();
    void bindColumns();
    void unbindFields();
    std::vector<int> dataColumns(const QString& names) const;
    int dataColumn(const QString& name) const;
    void bindFilter(FilterExpression& filter) const;

    // With sameRows the store and the index are as the last build left them
    // (only the filter changed).
    void buildView(bool sameRows = false);
    int positionOf(int id) const;
    int currentId() const;
    void placeCursor(int row);
    // Moves to `row` with its read and AfterScroll; the caller fired BeforeScroll.
    void scrollTo(int row, bool bof, bool eof);
    void refilter(const std::function<void()>& commit);
    void insertRecord(bool append);

    void loadRecord(int id, std::vector<Variant>& buffer) const;
    void readCurrent();
    void calculate(bool recordRead);
    Variant lookupValue(const TField* field) const;
    void checkRequired() const;

    // For TField.
    const Variant& valueAt(int index) const { return (*active_)[size_t(index)]; }
    bool canWriteData() const { return editing() && !calcRunning_ && active_ == &buffer_; }
    bool calcRunning() const { return calcRunning_; }
    // Stores an accepted value; true when the change events are to follow.
    bool storeValue(TField* field, Variant value);

    TDataSetState state_ = TDataSetState::Inactive;
    bool recordReadRun_ = false;  // a run for a record being read: State() is Calculating
    bool calcRunning_ = false;
    bool modified_ = false;
    bool autoCalc_ = true;
    bool hasCalc_ = false, hasLookup_ = false;

    QList<TField*> fields_;
    // What the last few bindings of fields to columns were made of, and their
    // results, the newest last.
    struct BoundField {
        QString name;
        bool data;
        int column;
    };
    struct Binding {
        QList<TColumnDef> columns;
        std::vector<BoundField> fields;
        bool fits(const QList<TColumnDef>& cols, const QList<TField*>& fields) const;
    };
    static constexpr size_t kBindings = 4;
    std::vector<Binding> bindings_;
    std::vector<Variant> buffer_;
    std::vector<Variant>* active_ = &buffer_;

    std::vector<int> view_;  // row ids; kPending marks the record being inserted
    std::vector<int> ordered_;  // the store's row ids in index order, before the filter
    bool orderedValid_ = false;
    int cur_ = -1;
    bool bof_ = true, eof_ = true;
    int insertBefore_ = -1;  // store id the new record goes before (-1: at the end)
    int insertReturn_ = -1;  // row to return to when the insert is cancelled

    QString filterText_;
    FilterExpression filter_;
    bool filtered_ = false;
    QString indexFieldNames_;
    std::vector<int> indexColumns_;

    int disableCount_ = 0;
    bool activeAtDisable_ = false;
    TDataSetState stateAtDisable_ = TDataSetState::Inactive;
    QList<TDataSource*> sources_;
    TParams params_;
};
