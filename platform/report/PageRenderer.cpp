#include "PageRenderer.h"
#include "TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <optional>
#include <vector>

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

// The font set last on the painter, and its metrics: texts in a row mostly share theirs.
struct FontState {
    bool set = false;
    FontStyle style;
    std::optional<QFontMetricsF> metrics;
};

void drawText(QPainter& p, const PlacedText& text, FontState& font)
{
    const QRectF r = units(text.Rect);
    if (!font.set || !(font.style == text.Font)) {
        p.setFont(FontFor(text.Font, p.device()));
        font.set = true;
        font.style = text.Font;
        font.metrics.emplace(p.font(), p.device());
    }
    p.setPen(text.Font.Color);
    const double lineHeight = LineHeight(text.Font) * kUnitsPerMm;
    const double step = lineHeight + kLineSpacingMm * kUnitsPerMm;
    const double block = text.Lines.size() * step - kLineSpacingMm * kUnitsPerMm;
    const double gapY = kGapYMm * kUnitsPerMm, gapX = kGapXMm * kUnitsPerMm;
    double y = r.top() + gapY;
    if (text.VAlignment == VAlign::Center) y = r.top() + (r.height() - block) / 2;
    else if (text.VAlignment == VAlign::Bottom) y = r.bottom() - gapY - block;
    const double width = r.width() - 2 * gapX;
    // Each line is one run of text at its baseline: laying it out in a
    // rectangle again would only find the same single line. Trailing blanks
    // take no room, as in a laid-out line.
    std::vector<double> widths;
    widths.reserve(size_t(text.Lines.size()));
    bool inside = y >= r.top() && y + block <= r.bottom() + 1e-6;
    for (const QString& line : text.Lines) {
        qsizetype n = line.size();
        while (n > 0 && line.at(n - 1).isSpace()) --n;
        widths.push_back(font.metrics->horizontalAdvance(QStringView(line).left(n).toString()));
        inside = inside && widths.back() <= width + 1e-6;
    }
    // Only a text that would leave its box is clipped to it: a clip per text
    // made PDF pages a third slower to write.
    if (!inside) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    for (qsizetype i = 0; i < text.Lines.size(); ++i) {
        const double free = width - widths[size_t(i)];
        const double x = r.left() + gapX + (text.HAlignment == HAlign::Right ? free : text.HAlignment == HAlign::Center ? free / 2 : 0);
        p.drawText(QPointF(x, y + font.metrics->ascent()), text.Lines[i]);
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
