#pragma once
// The prepared report, independent of any device: pages holding the objects
// placed on them with their final rectangles (mm from the sheet's top-left),
// texts already broken into lines, fonts, colours and pictures. The preview,
// the printer and the exports all draw this through PageRenderer.
#include "ReportTemplate.h"

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <variant>

// A filled and/or framed rectangle: a band's background, a memo's box.
struct PlacedBox {
    QRectF Rect;
    QColor Fill;  // invalid: none
    FrameStyle Frame;
};

// The lines of a memo's text in its rectangle, spaced as TextLayout measured them.
struct PlacedText {
    QString Source;  // the memo's name
    QRectF Rect;
    QStringList Lines;
    QList<double> Widths;  // of each line, as TextLayout laid it out
    QList<QList<QGlyphRun>> Glyphs;  // of each line, as TextLayout laid it out
    FontStyle Font;
    HAlign HAlignment = HAlign::Left;
    VAlign VAlignment = VAlign::Top;

    QString Text() const { return Lines.join(u'\n'); }
};

struct PlacedImage {
    QString Source;
    QRectF Rect;  // where the picture lands, aspect already kept
    QImage Image;
};

struct PlacedLine {
    QPointF From, To;
    double Width = 1;  // px
    QColor Color = Qt::black;
};

using PlacedObject = std::variant<PlacedBox, PlacedText, PlacedImage, PlacedLine>;

struct PreparedPage {
    QSizeF Size;  // of the sheet, mm
    QList<PlacedObject> Objects;

    // The texts placed from one memo, top to bottom as placed.
    QList<const PlacedText*> TextsOf(const QString& memoName) const;
};

// A place to go to from the preview's outline: one per printed row of a data
// band that has an outline text.
struct OutlineEntry {
    QString Text;
    int Page = 0;    // from 0
    double Top = 0;  // mm from the sheet's top

    bool operator==(const OutlineEntry&) const = default;
};

struct PreparedReport {
    QList<PreparedPage> Pages;
    QList<OutlineEntry> Outline;

    int PageCount() const { return int(Pages.size()); }
    bool IsEmpty() const { return Pages.isEmpty(); }
    void Clear()
    {
        Pages.clear();
        Outline.clear();
    }
};
