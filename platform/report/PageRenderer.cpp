#include "PageRenderer.h"
#include "TextLayout.h"

#include <QPainter>

using namespace TextLayout;

namespace {

QRectF units(const QRectF& mm) { return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm); }
QPointF units(const QPointF& mm) { return mm * kUnitsPerMm; }
double pixelUnits(double px) { return px * kPixelMm * kUnitsPerMm; }

QPen pen(const QColor& color, double widthPx)
{
    QPen p(color, pixelUnits(widthPx));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void drawBox(QPainter& p, const PlacedBox& box)
{
    const QRectF r = units(box.Rect);
    if (box.Fill.isValid()) p.fillRect(r, box.Fill);
    const FrameStyle& f = box.Frame;
    if (!f.Any()) return;
    p.setPen(pen(f.Color, f.Width));
    if (f.Top) p.drawLine(r.topLeft(), r.topRight());
    if (f.Bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (f.Left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.Right) p.drawLine(r.topRight(), r.bottomRight());
}

// The font set last on the painter: texts in a row mostly share theirs.
struct FontState {
    bool set = false;
    FontStyle style;
};

void drawText(QPainter& p, const PlacedText& text, FontState& font)
{
    const QRectF r = units(text.Rect);
    if (!font.set || !(font.style == text.Font)) {
        p.setFont(FontFor(text.Font, p.device()));
        font = {true, text.Font};
    }
    p.setPen(text.Font.Color);
    const double lineHeight = LineHeight(text.Font) * kUnitsPerMm;
    const double step = lineHeight + kLineSpacingMm * kUnitsPerMm;
    const double block = text.Lines.size() * step - kLineSpacingMm * kUnitsPerMm;
    const double gapY = kGapYMm * kUnitsPerMm, gapX = kGapXMm * kUnitsPerMm;
    double y = r.top() + gapY;
    if (text.VAlignment == VAlign::Center) y = r.top() + (r.height() - block) / 2;
    else if (text.VAlignment == VAlign::Bottom) y = r.bottom() - gapY - block;
    const Qt::Alignment h = text.HAlignment == HAlign::Right ? Qt::AlignRight : text.HAlignment == HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    for (const QString& line : text.Lines) {
        p.drawText(QRectF(r.left() + gapX, y, r.width() - 2 * gapX, lineHeight), h | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, line);
        y += step;
    }
    p.restore();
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
    FontState font;
    for (const PlacedObject& object : page.Objects) {
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, PlacedBox>) {
                    drawBox(painter, o);
                } else if constexpr (std::is_same_v<T, PlacedText>) {
                    drawText(painter, o, font);
                } else if constexpr (std::is_same_v<T, PlacedImage>) {
                    painter.drawImage(units(o.Rect), o.Image);
                } else {
                    painter.setPen(pen(o.Color, o.Width));
                    painter.drawLine(units(o.From), units(o.To));
                }
            },
            object);
    }
    painter.restore();
}
