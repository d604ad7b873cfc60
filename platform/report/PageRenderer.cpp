/*
 * Draws a prepared page on any painter, be it an image, a printer or a PDF. Positions in
 * millimetres are converted to layout units, and one scale set in RenderPage takes those to the
 * device's resolution, so the drawing functions do not depend on it. Objects are painted in list
 * order, later ones over earlier ones. A PainterState made for each page remembers the pen, so
 * lines and texts must set theirs through it.
 */
#include "PageRenderer.h"
#include "TextLayout.h"

#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace TextLayout;

namespace {

QRectF units(const QRectF& mm) { return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm); }
QPointF units(const QPointF& mm) { return mm * kUnitsPerMm; }
// Line widths are given in pixels but converted to units like the positions, so they keep their
// proportion to the page at every resolution.
double pixelUnits(double px) { return px * kPixelMm * kUnitsPerMm; }

// The pen last set on the painter. A PDF writes every pen change into the
// page, and texts in a row mostly share theirs.
class PainterState {
public:
    explicit PainterState(QPainter& p) : p_(p) {}

    // A frame's or a line's pen: flat ends, so lines stop where the template puts them, and
    // square corners where a frame's sides meet.
    void SetLinePen(const QColor& color, double widthPx)
    {
        if (pen_ && pen_->color == color && pen_->width == widthPx) return;
        QPen pen(color, pixelUnits(widthPx));
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p_.setPen(pen);
        pen_ = PenKey{color, widthPx};
    }

    void SetTextPen(const QColor& color)
    {
        if (pen_ && pen_->color == color && pen_->width == kText) return;
        p_.setPen(color);
        pen_ = PenKey{color, kText};
    }

private:
    // Negative, so that a text pen and a line pen of the same colour are told apart.
    static constexpr double kText = -1;  // the pen of a text: its colour alone
    struct PenKey {
        QColor color;
        double width;
    };
    QPainter& p_;
    // Empty until the first pen is set, so the pen the painter arrived with is not relied on.
    std::optional<PenKey> pen_;
};

void drawBox(PainterState& state, QPainter& p, const PlacedBox& box)
{
    const QRectF r = units(box.Rect);
    // The fill goes first so that the frame lies on top of it. An invalid colour means no fill.
    if (box.Fill.isValid()) p.fillRect(r, box.Fill);
    const FrameStyle& f = box.Frame;
    if (!f.Any()) return;
    state.SetLinePen(f.Color, f.Width);
    // A full frame is drawn as one rectangle so that its corners are joined; separate lines with
    // flat ends would leave notches there.
    if (f.Top && f.Bottom && f.Left && f.Right) {
        p.drawRect(r);
        return;
    }
    if (f.Top) p.drawLine(r.topLeft(), r.topRight());
    if (f.Bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (f.Left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.Right) p.drawLine(r.topRight(), r.bottomRight());
}

void drawText(PainterState& state, QPainter& p, const PlacedText& text)
{
    const QRectF r = units(text.Rect);
    state.SetTextPen(text.Font.Color);
    const double lineHeight = LineHeight(text.Font) * kUnitsPerMm;
    const double step = lineHeight + kLineSpacingMm * kUnitsPerMm;
    // Spacing lies only between lines, so the last one is taken off: three lines take three
    // heights and two spacings.
    const double block = text.Lines.size() * step - kLineSpacingMm * kUnitsPerMm;
    const double gapY = kGapYMm * kUnitsPerMm, gapX = kGapXMm * kUnitsPerMm;
    double y = r.top() + gapY;
    if (text.VAlignment == VAlign::Center) y = r.top() + (r.height() - block) / 2;
    else if (text.VAlignment == VAlign::Bottom) y = r.bottom() - gapY - block;
    const double width = r.width() - 2 * gapX;
    // The small tolerance keeps rounding from clipping a text that exactly fills its box, as when
    // the box was grown to it.
    bool inside = y >= r.top() && y + block <= r.bottom() + 1e-6;
    for (double w : text.Widths) inside = inside && w * kUnitsPerMm <= width + 1e-6;
    // Only a text that would leave its box is clipped to it: a clip per text
    // made PDF pages a third slower to write.
    if (!inside) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    for (qsizetype i = 0; i < text.Lines.size(); ++i) {
        // Negative for a line wider than the box: right-aligned text then sticks out on the left,
        // centred text on both sides, and the clip cuts it off.
        const double free = width - text.Widths[i] * kUnitsPerMm;
        const double x = r.left() + gapX + (text.HAlignment == HAlign::Right ? free : text.HAlignment == HAlign::Center ? free / 2 : 0);
        for (const QGlyphRun& run : text.Glyphs[i]) p.drawGlyphRun(QPointF(x, y), run);
        if (text.Font.Underline && !text.Glyphs[i].isEmpty()) {
            // Where Qt underlines a string: just below the font's underline position, within its descent.
            const QRawFont font = text.Glyphs[i].first().rawFont();
            // The limit keeps the line half a unit above the bottom of the descent. With an
            // underline position of 1.2 and a descent of 2, the smaller of 2.5 and 1.5 is used.
            const double under = y + font.ascent() + std::min(std::ceil(font.underlinePosition()) + 0.5, font.descent() - 0.5);
            // The font's thickness is already in units, and SetLinePen expects pixels, so it is
            // divided here by what SetLinePen multiplies by.
            state.SetLinePen(text.Font.Color, font.lineThickness() / pixelUnits(1));
            p.drawLine(QPointF(x, under), QPointF(x + text.Widths[i] * kUnitsPerMm, under));
            // Needed for the next line's glyphs, and it also keeps the remembered pen equal to the
            // one that restore() brings back after a clipped text.
            state.SetTextPen(text.Font.Color);
        }
        y += step;
    }
    if (!inside) p.restore();
}

}  // namespace

// The paper is described upright and turned by its orientation: a page of 297 x 210 mm becomes 210
// x 297 in landscape. Margins are zero because object positions count from the paper's edge.
QPageLayout PaperLayout(const PreparedPage& page)
{
    const QSizeF s = page.Size;
    const bool landscape = s.width() > s.height();
    return QPageLayout(QPageSize(landscape ? s.transposed() : s, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void RenderPage(QPainter& painter, const PreparedPage& page, double pixelsPerInch)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set after save(), so the caller's own transformation and render hints return at the end.
    const double scale = pixelsPerInch / kUnitsPerInch;
    painter.scale(scale, scale);
    PainterState state(painter);
    for (const PlacedObject& object : page.Objects) {
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, PlacedBox>) {
                    drawBox(state, painter, o);
                } else if constexpr (std::is_same_v<T, PlacedText>) {
                    drawText(state, painter, o);
                } else if constexpr (std::is_same_v<T, PlacedImage>) {
                    painter.drawImage(units(o.Rect), o.Image);
                } else {
                    // What remains is a line, the one kind given by two end points instead of a
                    // rectangle.
                    state.SetLinePen(o.Color, o.Width);
                    painter.drawLine(units(o.From), units(o.To));
                }
            },
            object);
    }
    painter.restore();
}
