#pragma once
// A report template as loaded: the page, its bands in template order with
// their objects, the variables, the data sets it may use and the script.
// Lengths are millimetres; line and frame widths are pixels of 1/96 inch.
#include "Expression.h"
#include "Script.h"

#include <QColor>
#include <QList>
#include <QString>
#include <variant>
#include <vector>

enum class BandKind { PageHeader, ColumnHeader, MasterData, DetailData, GroupHeader, GroupFooter, Child, ReportSummary, PageFooter };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct FontStyle {
    QString Name = QStringLiteral("Arial");
    double Size = 8;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;

    bool operator==(const FontStyle&) const = default;
};

struct FrameStyle {
    bool Left = false, Top = false, Right = false, Bottom = false;
    double Width = 1;  // px
    QColor Color = Qt::black;
    bool Any() const { return Left || Top || Right || Bottom; }
};

// How an object's height follows its content.
enum class StretchMode {
    None,  // keeps its height
    Grow,  // grows to fit its text
    Band,  // grows to fit its text, then reaches down to the band's bottom
};

// How an object moves when an object above it grows.
enum class ShiftMode {
    Never,
    Always,        // down by the growth of the objects above it
    WhenOverlapped, // down only as far as a grown object above now reaches into it
    Rows           // down by the growth of everything above it, in any column: a form's rows stay lined up
};

struct ObjectBase {
    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    ShiftMode Shift = ShiftMode::Never;
};

// Text: literal parts and bracketed expressions, in order.
struct MemoPart {
    QString Literal;
    Expression Expr;  // empty for a literal part
};

struct MemoObject : ObjectBase {
    QString Text;  // as written, for messages
    std::vector<MemoPart> Parts;
    FontStyle Font;
    HAlign HAlignment = HAlign::Left;
    VAlign VAlignment = VAlign::Top;
    bool WordWrap = true;
    StretchMode Stretch = StretchMode::None;
    FrameStyle Frame;
    QColor Fill;  // invalid: transparent
    QString DisplayFormat;  // "%w.pn" / "%w.pf" for numeric values; empty: as they are
};

// The picture in a blob field of a data set, scaled into the object.
struct PictureObject : ObjectBase {
    QString DataSet;
    QString Field;
    bool KeepAspect = true;  // else stretched over the whole object
    bool Center = true;      // a picture that keeps its aspect stands in the middle
};

// A straight line from (Left, Top) to (Left + Width, Top + Height).
struct LineObject : ObjectBase {
    double LineWidth = 1;  // px
    QColor Color = Qt::black;
};

using ReportObject = std::variant<MemoObject, PictureObject, LineObject>;

struct Band {
    BandKind Kind = BandKind::MasterData;
    QString Name;
    double Height = 0;
    bool Stretched = false;
    QColor Color;  // invalid: transparent
    FrameStyle Frame;
    QString DataSet;          // data bands
    Expression Condition;     // group headers
    QString ConditionText;
    bool StartNewPage = false;
    bool PrintIfDetailEmpty = false;  // master data: print the row when every detail is empty
    bool KeepWithData = false;        // a heading: goes to the next page with the data row after it
    bool ReprintOnNewPage = false;    // group header: printed again, with its children, where its group goes on
    bool PrintChildIfInvisible = false;  // group footer: its child prints also when its group had no rows
    MemoObject Outline;       // data bands: the text of each row's entry in the outline; empty: none
    QString OnBeforePrint;    // a procedure of the script
    int Child = -1;           // index of the child band, or -1
    std::vector<ReportObject> Objects;
};

// A data band with the groups around it and the data sections nested in it.
struct DataSection {
    int DataBand = -1;
    std::vector<int> GroupHeaders;  // outermost first
    std::vector<int> GroupFooters;  // footer of GroupHeaders[i], or -1
    std::vector<DataSection> Details;
};

struct ReportVariable {
    QString Name;
    QString Category;
    Expression Value;  // empty: nothing of its own (the value comes from the report's handler)
    QString ValueText;
};

struct PageSettings {
    double Width = 210, Height = 297;  // of the sheet in portrait
    bool Landscape = false;
    double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;

    double SheetWidth() const { return Landscape ? Height : Width; }
    double SheetHeight() const { return Landscape ? Width : Height; }
    double BandWidth() const { return SheetWidth() - LeftMargin - RightMargin; }
};

struct ReportTemplate {
    QString Name;
    QString ScriptLanguage = QStringLiteral("PascalScript");
    QString ScriptText;
    ReportScript Script;
    QList<ReportVariable> Variables;
    QStringList DataSets;  // user names
    PageSettings Page;
    std::vector<Band> Bands;  // template order

    // Bands found by kind (-1 when absent) and the data structure.
    int PageHeader = -1, ColumnHeader = -1, ReportSummary = -1, PageFooter = -1;
    std::vector<DataSection> Sections;  // master data sections, in order
    bool ReadsTotalPages = false;

    int FindBand(const QString& name) const;
};
