#pragma once
// The columns of a data grid. Persistent columns are added by the form (field
// name, title, width, read-only, colour, pick list, button, visible); a grid
// without them shows one default column per visible field of its dataset.
#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TDBGrid;
class TField;

enum class TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };

class TColumn {
public:
    TColumn(TDBGrid* grid, const QString& fieldName);

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The grid's dataset's field of that name, or null.
    TField* Field() const;
    // The title set, else the field's display label, else the field name.
    QString Title() const;
    void SetTitle(const QString& title);
    // -1: the grid's default width.
    int Width() const { return width_; }
    void SetWidth(int width);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // Invalid: the grid's own background.
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    // Offered in a drop-down while the cell is edited.
    const QStringList& PickList() const { return pickList_; }
    void SetPickList(const QStringList& items);
    TColumnButtonStyle ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(TColumnButtonStyle style);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int Index() const;

private:
    // The grid hears of a change only, and of whether the title shown may
    // have changed: announcing that makes it lay itself out again.
    template <class T>
    void update(T& member, const T& value, bool title = false)
    {
        if (member == value) return;
        member = value;
        changed(title);
    }
    void changed(bool title);

    TDBGrid* grid_;
    QString fieldName_;
    QString title_;
    int width_ = -1;
    bool readOnly_ = false;
    QColor color_;
    QStringList pickList_;
    TColumnButtonStyle buttonStyle_ = TColumnButtonStyle::cbsAuto;
    bool visible_ = true;
};

// A persistent column as a row of a form's column table.
struct GridColumnDef {
    QString FieldName;
    QString Title = {};  // empty: the field's display label
    int Width = -1;
    bool ReadOnly = false;
    std::optional<QPalette::ColorRole> Color = {};  // a colour of the system palette; none: the grid's
    TColumnButtonStyle ButtonStyle = TColumnButtonStyle::cbsAuto;
    QStringList PickList = {};
    bool Visible = true;
};

class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid* grid) : grid_(grid) {}

    int Count() const { return int(columns_.size()); }
    TColumn* Items(int index) const;
    TColumn* operator[](int index) const { return Items(index); }
    int IndexOf(const TColumn* column) const;
    // A persistent column; from the first one on, the grid shows only these.
    TColumn* Add(const QString& fieldName);
    // The table's columns after those there are, in its order.
    void Add(std::span<const GridColumnDef> rows);
    void Clear();
    // True once the form has given persistent columns.
    bool Persistent() const { return persistent_; }

private:
    friend class TDBGrid;
    // The default columns for the dataset's visible fields.
    void setDefault(const QStringList& fieldNames);

    TDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    bool persistent_ = false;
};
