#pragma once
// A grid on a data source: one line per row of the dataset, one column per
// persistent (or default) column. The current cell follows the dataset's
// current row; choosing another row moves the dataset. Typing into a cell
// puts the dataset into edit, and the text reaches the field through its
// text when the cell is left or the record posted; a refused text leaves the
// field and the cell as they were. OnKeyPress sees (and may change) every
// character typed into the grid or its cell editor.
#include "Control.h"
#include "DBGridColumns.h"
#include "FieldDataLink.h"
#include "KeyPress.h"

#include <QPointer>
#include <QTableView>

class TDBGridModel;

class TDBGrid : public TControl<QTableView> {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QStringList Columns READ columnNames WRITE setColumnNames)
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;
    using TControl<QTableView>::edit;

    TDataSource* DataSource() const { return source_.Get(); }
    void SetDataSource(TDataSource* source) { source_.Set(source); }
    TDataSet* DataSet() const { return link_.DataSet(); }
    // Only while the dataset is open.
    bool Active() const { return link_.Active(); }

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    // The column of the current cell (-1: none) and its field.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    TField* SelectedField() const;
    // No cell can be edited.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // A cell of this column can be edited now.
    bool CanEditColumn(int column) const;

    // The ellipsis button of the current cell (or Ctrl+Enter on it).
    TNotifyEvent OnEditButtonClick;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnDblClick;

    void BindLayout(LayoutBinder& binder) override;

    // The background of a cell: the column's colour. Derived grids colour rows.
    virtual QColor CellColor(int row, int column) const;
    // Raises OnEditButtonClick for the current cell.
    void EditButtonClick();

    // Kept up to date by the columns; `title`: the title shown may have changed.
    void ColumnChanged(TColumn* column, bool title);
    void ColumnsChanged();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class Link;
    class Delegate;
    friend class Link;
    friend class Delegate;

    QStringList columnNames() const;
    void setColumnNames(const QStringList& names);
    void reload();
    void showColumns();
    int widthOf(const TColumn& column) const;
    void followDataSet();
    // The user changed the cell editor's text: the dataset goes into edit first.
    void editorChanged(QWidget* editor);
    // Writes the open editor's text into the current field if it differs.
    void writeEditor(QWidget* editor);

    std::unique_ptr<Link> linkImpl_;
    TDataLink& link_;
    DataSourceBinding source_;
    TDBGridColumns columns_;
    TDBGridModel* model_;
    QPointer<QWidget> editor_;
    bool readOnly_ = false;
    bool following_ = false;
    bool forwarding_ = false;
};
