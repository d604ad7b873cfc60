#pragma once
// Text measurement shared by preparation and painting. Text is measured once,
// at a fixed resolution, and painted in a coordinate system of that same
// resolution scaled to the device, with the font sized for that resolution:
// so every device gets the same glyph advances and the lines break the same
// way in the preview, the printout, the PDF and the JPEG.
#include "ReportTemplate.h"

#include <QFont>
#include <QGlyphRun>
#include <QStringList>

class QPaintDevice;

namespace TextLayout {

// Units per inch of the painting coordinate system.
constexpr double kUnitsPerInch = 1200;
constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;
// A pixel of 1/96 inch, the unit of frame and line widths and of the gaps below.
constexpr double kPixelMm = 25.4 / 96;
// Space between a memo's edges and its text, and between two lines.
constexpr double kGapXMm = 2 * kPixelMm;
constexpr double kGapYMm = 1 * kPixelMm;
constexpr double kLineSpacingMm = 2 * kPixelMm;

// The QFont to paint `font` with on `device` in kUnitsPerInch coordinates.
QFont FontFor(const FontStyle& font, const QPaintDevice* device);

// Height of one line of text, mm.
double LineHeight(const FontStyle& font);

// A text broken into lines, each laid out once: painting draws these glyphs
// and places and clips by these widths, instead of laying every line out
// again for every page drawn.
struct BrokenText {
    QStringList Lines;
    QList<double> Widths;  // mm each line takes; blanks at its end take none
    // Each line's glyphs, placed from the line's top-left corner in units.
    QList<QList<QGlyphRun>> Glyphs;
};
// The lines of `text` in a memo `memoWidth` mm wide: broken at line breaks,
// and at word boundaries (or inside a word longer than the line) when wrapping.
BrokenText BreakLines(const QString& text, const FontStyle& font, double memoWidth, bool wordWrap);
// `lines` laid out as BreakLines lays out its lines.
BrokenText LayOutLines(const QStringList& lines, const FontStyle& font);
// Height a memo needs for that many lines, mm.
double TextHeight(int lineCount, const FontStyle& font);
// How many lines fit in a memo that high (at least one).
int LinesThatFit(double memoHeight, const FontStyle& font);

}  // namespace TextLayout
