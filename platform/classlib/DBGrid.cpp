#include "DBGrid.h"
#include "DBGridModel.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

// The grid's view of its data source's notifications.
class TDBGrid::Link : public TDataLink {
public:
    explicit Link(TDBGrid& grid) : grid_(grid) {}

protected:
    void ActiveChanged() override { grid_.reload(); }
    void DataSetChanged() override
    {
        grid_.model_->Reset();
        grid_.followDataSet();
    }
    void DataSetScrolled(int) override
    {
        grid_.model_->IndicatorChanged();
        grid_.followDataSet();
    }
    void RecordChanged(TField*) override
    {
        if (grid_.DataSet()) grid_.model_->RowChanged(grid_.DataSet()->ActiveRow());
    }
    void EditingChanged() override { grid_.model_->IndicatorChanged(); }
    // Before a post: the text still in the cell editor goes into its field.
    void UpdateData() override
    {
        if (grid_.editor_) grid_.writeEditor(grid_.editor_);
    }

private:
    TDBGrid& grid_;
};

namespace {
constexpr const char* kUserEdited = "_userEdited";
}

// Cell editors: a line edit (with an ellipsis button where the column has
// one) or an editable drop-down of the column's pick list.
class TDBGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TDBGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const TColumn* column = grid_.Columns()[index.column()];
        QWidget* editor = nullptr;
        if (column->ButtonStyle() != TColumnButtonStyle::cbsEllipsis && !column->PickList().isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            // What the user types stays as typed; the list offers the choices.
            combo->setCompleter(nullptr);
            combo->addItems(column->PickList());
            connect(combo, &QComboBox::activated, &grid_, [this, combo] { grid_.editorChanged(combo); });
            connect(combo->lineEdit(), &QLineEdit::textEdited, &grid_, [this, combo] { grid_.editorChanged(combo); });
            editor = combo;
        } else {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            if (const TField* f = column->Field(); f && f->Size() > 0 &&
                (f->DataType() == FieldType::Text || f->DataType() == FieldType::Fixed))
                line->setMaxLength(f->Size());
            if (column->ButtonStyle() == TColumnButtonStyle::cbsEllipsis) {
                QAction* button = line->addAction(ellipsis(), QLineEdit::TrailingPosition);
                button->setObjectName(QStringLiteral("EditButton"));
                connect(button, &QAction::triggered, &grid_, [this] { grid_.EditButtonClick(); });
            }
            connect(line, &QLineEdit::textEdited, &grid_, [this, line] { grid_.editorChanged(line); });
            editor = line;
        }
        editor->installEventFilter(&grid_);
        grid_.editor_ = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // A row change while the user edits the cell leaves the user's text.
        if (editor->property(kUserEdited).toBool()) return;
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setEditText(text);
            // A key that opened the editor replaces the text, as in a line edit.
            combo->lineEdit()->selectAll();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override
    {
        Guarded([&] { grid_.writeEditor(editor); });
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (grid_.editor_ == editor) grid_.editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    static QIcon ellipsis()
    {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setBrush(Qt::black);
        for (int x : {3, 7, 11}) painter.drawRect(x, 11, 2, 2);
        return QIcon(p);
    }

    TDBGrid& grid_;
};

TDBGrid::TDBGrid(QWidget* parent)
    : TControl<QTableView>(parent),
      linkImpl_(std::make_unique<Link>(*this)),
      link_(*linkImpl_),
      source_(link_),
      columns_(this),
      model_(new TDBGridModel(this))
{
    setModel(model_);
    setItemDelegate(new Delegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    // Rows of one height, so the view never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(14);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
}

TDBGrid::~TDBGrid()
{
    // The link must not call into a half-destroyed grid.
    link_.SetDataSource(nullptr);
}

void TDBGrid::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    binder.Event("OnEditButtonClick", OnEditButtonClick);
    binder.Event("OnKeyPress", OnKeyPress);
    binder.Event("OnDblClick", OnDblClick);
    source_.Bind(binder);
}

QStringList TDBGrid::columnNames() const
{
    QStringList names;
    for (int i = 0; i < columns_.Count(); ++i) names.append(columns_[i]->FieldName());
    return names;
}

void TDBGrid::setColumnNames(const QStringList& names)
{
    columns_.Clear();
    for (const QString& n : names) columns_.Add(n);
}

int TDBGrid::SelectedIndex() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void TDBGrid::SetSelectedIndex(int index)
{
    if (index < 0 || index >= columns_.Count()) return;
    const int row = currentIndex().isValid() ? currentIndex().row() : (DataSet() ? DataSet()->ActiveRow() : -1);
    following_ = true;
    setCurrentIndex(model_->index(qMax(row, 0), index));
    following_ = false;
}

TField* TDBGrid::SelectedField() const
{
    const int c = SelectedIndex();
    return c >= 0 ? columns_[c]->Field() : nullptr;
}

void TDBGrid::SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

bool TDBGrid::CanEditColumn(int column) const
{
    if (readOnly_ || !Active() || column < 0 || column >= columns_.Count()) return false;
    const TColumn* c = columns_[column];
    const TField* f = model_->ColumnField(column);
    return !c->ReadOnly() && f && f->FieldKind() == TFieldKind::Data && !f->ReadOnly();
}

QColor TDBGrid::CellColor(int, int column) const { return columns_[column]->Color(); }

void TDBGrid::EditButtonClick()
{
    const int c = SelectedIndex();
    if (c >= 0 && columns_[c]->ButtonStyle() == TColumnButtonStyle::cbsEllipsis) Fire(OnEditButtonClick, this);
}

void TDBGrid::ColumnChanged(TColumn* column, bool title)
{
    const int i = column->Index();
    if (i < 0) return;
    setColumnHidden(i, !column->Visible());
    setColumnWidth(i, widthOf(*column));
    model_->ColumnChanged(i);
    // Announced header data makes Qt lay the whole view out again; a cell's
    // setting (read-only, colour, pick list) needs only a repaint.
    if (title) emit model_->headerDataChanged(Qt::Horizontal, i, i);
    viewport()->update();
}

void TDBGrid::ColumnsChanged()
{
    model_->Reset();
    showColumns();
    followDataSet();
}

void TDBGrid::reload()
{
    // Without persistent columns the grid shows the dataset's visible fields.
    if (!columns_.Persistent()) {
        QStringList names;
        if (Active())
            for (const TField* f : DataSet()->FieldList())
                if (f->Visible()) names.append(f->FieldName());
        columns_.setDefault(names);
    }
    ColumnsChanged();
}

void TDBGrid::showColumns()
{
    for (int i = 0; i < columns_.Count(); ++i) {
        const TColumn* c = columns_[i];
        setColumnHidden(i, !c->Visible());
        setColumnWidth(i, widthOf(*c));
    }
}

namespace {

// Characters a field shows at most: its size for texts, the widest value for numbers and dates.
int displayChars(const TField& f)
{
    switch (f.DataType()) {
    case FieldType::Fixed:
    case FieldType::Text: return std::max(f.Size(), 1);
    case FieldType::Int16: return 6;
    case FieldType::Int32: return 11;
    case FieldType::Float: return 10;
    case FieldType::DateTime: return 18;
    default: return 10;
    }
}

}  // namespace

int TDBGrid::widthOf(const TColumn& column) const
{
    if (column.Width() >= 0) return column.Width();
    // Without a width of its own a column is as wide as its field's values, or its title when that is wider.
    const TField* f = column.Field();
    const QFontMetrics metrics = fontMetrics();
    const int values = f ? displayChars(*f) * metrics.horizontalAdvance(u'0') : 0;
    const int title = horizontalHeader()->fontMetrics().horizontalAdvance(column.Title());
    return std::max(values, title) + 8;
}

void TDBGrid::followDataSet()
{
    const int row = DataSet() ? DataSet()->ActiveRow() : -1;
    if (row < 0 || columns_.Count() == 0) return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    if (currentIndex().row() == row && currentIndex().column() == column) return;
    following_ = true;
    setCurrentIndex(model_->index(row, column));
    following_ = false;
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    TControl::currentChanged(current, previous);
    if (following_ || !current.isValid() || !DataSet()) return;
    const int row = DataSet()->ActiveRow();
    if (current.row() != row) {
        // Leaving the row ends its edit; a refusal keeps the dataset where it was.
        Guarded([&] { DataSet()->MoveBy(current.row() - row); });
        followDataSet();
    }
}

bool TDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!CanEditColumn(index.column())) return false;
    return TControl::edit(index, trigger, event);
}

void TDBGrid::editorChanged(QWidget* editor)
{
    editor->setProperty(kUserEdited, true);
    if (link_.Editing()) return;
    // The dataset goes into edit before the cell's first change; the editor keeps what the user typed.
    bool editing = false;
    Guarded([&] { editing = link_.Edit(); });
    if (!editing && editor == editor_) {
        editor->setProperty(kUserEdited, false);
        itemDelegate()->setEditorData(editor, currentIndex());
    }
}

void TDBGrid::writeEditor(QWidget* editor)
{
    TField* f = SelectedField();
    if (!f) return;
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        text = line->text();
    if (text == f->Text()) return;
    f->SetText(text);
}

void TDBGrid::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
        EditButtonClick();
        return;
    }
    DispatchKeyPress(this, OnKeyPress, e, [this](QKeyEvent* k) {
        // A key that opens the cell editor reaches the editor as it is now.
        forwarding_ = true;
        TControl::keyPressEvent(k);
        forwarding_ = false;
    });
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || forwarding_) return TControl::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
        EditButtonClick();
        return true;
    }
    if (!OnKeyPress || k->text().size() != 1) return TControl::eventFilter(watched, e);
    bool passed = false;
    DispatchKeyPress(this, OnKeyPress, k, [&](QKeyEvent* pass) {
        if (pass == k) {
            passed = true;
            return;
        }
        forwarding_ = true;
        QCoreApplication::sendEvent(watched, pass);
        forwarding_ = false;
    });
    return passed ? TControl::eventFilter(watched, e) : true;
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    TControl::mouseDoubleClickEvent(e);
    Fire(OnDblClick, this);
}

void TDBGrid::paintEvent(QPaintEvent* e)
{
    // Rows that left the view are read afresh, calculated fields included, when they come back.
    const int first = rowAt(0);
    const int last = rowAt(viewport()->height() - 1);
    model_->KeepRows(first < 0 ? 0 : first, last < 0 ? model_->rowCount() - 1 : last);
    TControl::paintEvent(e);
}
