/*
 * Turns a band template and its content into placed objects whose coordinates start at the band's
 * top left corner. Memo texts are broken into lines first, since their line counts decide which
 * boxes grow; only then are objects moved down, and only then is the band's height known. The
 * placing pass relies on all three results, which are held in arrays indexed like the band's
 * objects. A separate step moves placed objects by an offset, changing them in place.
 */
#include "BandLayout.h"
#include "TextLayout.h"

#include <algorithm>
#include <numeric>

namespace {

// The design rectangle stays fixed while height and top change, so growth can be measured as the
// difference between the two.
struct Slot {
    QRectF design;  // as in the template
    double height;  // after growing
    double top;     // after shifting
    double bottom() const { return top + height; }
};

const ObjectBase& base(const ReportObject& o)
{
    return std::visit([](const auto& x) -> const ObjectBase& { return x; }, o);
}

// Strict comparisons: boxes that only share an edge, such as 0 to 50 and 50 to 100, do not
// overlap.
bool overlapsHorizontally(const QRectF& a, const QRectF& b) { return a.left() < b.right() && b.left() < a.right(); }

// Objects move down, in order of their design top, as the objects above them grew.
void shift(const std::vector<ReportObject>& objects, std::vector<Slot>& boxes)
{
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Working from the top down means each slot's final top is set before a lower one reads it, so
    // shifts carry on down a chain. Equal tops keep their template order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].design.top() < boxes[b].design.top(); });
    for (size_t k = 0; k < order.size(); ++k) {
        Slot& s = boxes[order[k]];
        const ShiftMode mode = base(objects[order[k]]).Shift;
        // Such an object keeps its design top, but its growth can still push the objects below it.
        if (mode == ShiftMode::Never) continue;
        double delta = 0;
        for (size_t j = 0; j < k; ++j) {
            const Slot& above = boxes[order[j]];
            // Only objects wholly above this one in the template push it.
            if (above.design.bottom() > s.design.top() + 1e-6) continue;
            if (mode != ShiftMode::Rows && !overlapsHorizontally(above.design, s.design)) continue;
            // An object at 30 lies below one that grew from 0-20 to 0-35. WhenOverlapped moves it
            // by 35 - 30 = 5, using up the gap; the other modes move it by 35 - 20 = 15, keeping
            // the gap. The largest push wins, and starting at 0 means nothing moves up.
            delta = std::max(delta, mode == ShiftMode::WhenOverlapped ? above.bottom() - s.design.top() : above.bottom() - above.design.bottom());
        }
        s.top = s.design.top() + delta;
    }
}

QRectF fitPicture(const QRectF& box, const QImage& image, const PictureObject& p)
{
    // The size check also prevents a division by zero below. A 200x200 image in a 100x50 box gets
    // scale 0.25 and becomes 50x50.
    if (!p.KeepAspect || image.width() <= 0 || image.height() <= 0) return box;
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    if (!p.Center) return QRectF(box.topLeft(), size);
    return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height());
}

}  // namespace

BandInstance LayoutBand(const Band& band, double width, BandContent& content)
{
    const size_t n = band.Objects.size();
    std::vector<Slot> boxes(n);
    std::vector<TextLayout::BrokenText> lines(n);
    for (size_t i = 0; i < n; ++i) {
        const ObjectBase& o = base(band.Objects[i]);
        boxes[i].design = QRectF(o.Left, o.Top, o.Width, o.Height);
        boxes[i].height = o.Height;
        boxes[i].top = o.Top;
        if (const auto* m = std::get_if<MemoObject>(&band.Objects[i])) {
            lines[i] = content.MemoLines(*m);
            // A memo whose lines fit keeps its height, so the template's positions hold wherever the text fits.
            const int count = int(lines[i].Lines.size());
            if (band.Stretched && m->Stretch != StretchMode::None && count > TextLayout::LinesThatFit(o.Height, m->Font))
                boxes[i].height = std::max(o.Height, TextLayout::TextHeight(count, m->Font));
        }
    }
    // Needs every grown height, and must precede the band height, which depends on the shifted
    // bottoms.
    shift(band.Objects, boxes);

    BandInstance out;
    out.Height = band.Height;
    if (band.Stretched)
        for (const Slot& s : boxes) out.Height = std::max(out.Height, s.bottom());

    // Appended ahead of the objects so that the background precedes them in the list.
    if (band.Color.isValid() || band.Frame.Any()) out.Objects.append(PlacedBox{QRectF(0, 0, width, out.Height), band.Color, band.Frame});
    for (size_t i = 0; i < n; ++i) {
        Slot& s = boxes[i];
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, MemoObject>) {
                    // Done after shifting, so this growth pushes nothing. With a band height of 60
                    // and a top of 10, a memo of height 20 becomes 50.
                    if (band.Stretched && o.Stretch == StretchMode::Band) s.height = std::max(s.height, out.Height - s.top);
                    const QRectF rect(o.Left, s.top, o.Width, s.height);
                    if (o.Fill.isValid() || o.Frame.Any()) out.Objects.append(PlacedBox{rect, o.Fill, o.Frame});
                    TextLayout::BrokenText& text = lines[i];
                    const int fit = TextLayout::LinesThatFit(s.height, o.Font);
                    // Lines that do not fit the final height are dropped; the three lists run in
                    // parallel and must be cut together.
                    if (text.Lines.size() > fit) {
                        text.Lines.resize(fit);
                        text.Widths.resize(fit);
                        text.Glyphs.resize(fit);
                    }
                    if (!text.Lines.isEmpty())
                        out.Objects.append(
                            PlacedText{o.Name, rect, text.Lines, text.Widths, text.Glyphs, o.Font, o.HAlignment, o.VAlignment});
                } else if constexpr (std::is_same_v<T, PictureObject>) {
                    const QImage image = content.Picture(o);
                    if (!image.isNull())
                        out.Objects.append(PlacedImage{o.Name, fitPicture(QRectF(o.Left, s.top, o.Width, s.height), image, o), image});
                } else {
                    // Height gives the vertical distance between the end points, so a shifted line
                    // keeps its slope.
                    out.Objects.append(PlacedLine{QPointF(o.Left, s.top), QPointF(o.Left + o.Width, s.top + o.Height), o.LineWidth, o.Color});
                }
            },
            band.Objects[i]);
    }
    return out;
}

void Translate(QList<PlacedObject>& objects, const QPointF& offset)
{
    for (PlacedObject& o : objects) {
        std::visit(
            [&](auto& x) {
                using T = std::decay_t<decltype(x)>;
                // A line is held as two end points, both of which must move; every other kind is
                // moved through its Rect.
                if constexpr (std::is_same_v<T, PlacedLine>) {
                    x.From += offset;
                    x.To += offset;
                } else {
                    x.Rect.translate(offset);
                }
            },
            o);
    }
}
