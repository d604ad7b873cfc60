#include "PageRenderer.h"
#include "TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <vector>

using namespace TextLayout;

namespace {

QRectF units(const QRectF& mm) { return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm); }
QPointF units(const QPointF& mm) { return mm * kUnitsPerMm; }
double pixelUnits(double px) { return px * kPixelMm * kUnitsPerMm; }

// What was last set on the painter. A PDF writes every pen and font change
// into the page, and texts in a row mostly share theirs.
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

    // Sets the font of `style` and gives its ascent, units.
    double SetFont(const FontStyle& style)
    {
        auto it = std::find_if(fonts_.begin(), fonts_.end(), [&](const Font& f) { return f.style == style; });
        if (it == fonts_.end()) {
            const QFont font = FontFor(style, p_.device());
            it = fonts_.insert(fonts_.end(), {style, font, QFontMetricsF(font, p_.device()).ascent()});
        }
        if (current_ != it - fonts_.begin()) {
            p_.setFont(it->font);
            current_ = it - fonts_.begin();
        }
        return it->ascent;
    }

private:
    static constexpr double kText = -1;  // the pen of a text: its colour alone
    struct PenKey {
        QColor color;
        double width;
    };
    struct Font {
        FontStyle style;
        QFont font;
        double ascent;
    };
    QPainter& p_;
    std::optional<PenKey> pen_;
    std::vector<Font> fonts_;  // the few a page uses
    std::ptrdiff_t current_ = -1;
};

void drawBox(PainterState& state, QPainter& p, const PlacedBox& box)
{
    const QRectF r = units(box.Rect);
    if (box.Fill.isValid()) p.fillRect(r, box.Fill);
    const FrameStyle& f = box.Frame;
    if (!f.Any()) return;
    state.SetLinePen(f.Color, f.Width);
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
    const double ascent = state.SetFont(text.Font);
    state.SetTextPen(text.Font.Color);
    const double lineHeight = LineHeight(text.Font) * kUnitsPerMm;
    const double step = lineHeight + kLineSpacingMm * kUnitsPerMm;
    const double block = text.Lines.size() * step - kLineSpacingMm * kUnitsPerMm;
    const double gapY = kGapYMm * kUnitsPerMm, gapX = kGapXMm * kUnitsPerMm;
    double y = r.top() + gapY;
    if (text.VAlignment == VAlign::Center) y = r.top() + (r.height() - block) / 2;
    else if (text.VAlignment == VAlign::Bottom) y = r.bottom() - gapY - block;
    const double width = r.width() - 2 * gapX;
    bool inside = y >= r.top() && y + block <= r.bottom() + 1e-6;
    for (double w : text.Widths) inside = inside && w * kUnitsPerMm <= width + 1e-6;
    // Only a text that would leave its box is clipped to it: a clip per text
    // made PDF pages a third slower to write.
    if (!inside) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    // Each line is one run of text at its baseline: laying it out in a
    // rectangle again would only find the same single line.
    for (qsizetype i = 0; i < text.Lines.size(); ++i) {
        const double free = width - text.Widths[i] * kUnitsPerMm;
        const double x = r.left() + gapX + (text.HAlignment == HAlign::Right ? free : text.HAlignment == HAlign::Center ? free / 2 : 0);
        p.drawText(QPointF(x, y + ascent), text.Lines[i]);
        y += step;
    }
    if (!inside) p.restore();
}

}  // namespace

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
                    state.SetLinePen(o.Color, o.Width);
                    painter.drawLine(units(o.From), units(o.To));
                }
            },
            object);
    }
    painter.restore();
}
