// Texts drawn where their alignment puts them, underlined under themselves, a
// text wider than its box kept inside it, a framed box closed at its corners,
// and the same drawing from a prepared-report file loaded back.
#include "report/PageRenderer.h"
#include "report/PreparedReportFile.h"
#include "report/TextLayout.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double kDpi = 300;
int px(double mm) { return int(mm / 25.4 * kDpi + 0.5); }
double mm(int px) { return px * 25.4 / kDpi; }

PlacedText Placed(const QString& text, const QRectF& rect, HAlign align, bool underline = false)
{
    FontStyle font;
    font.Size = 10;
    font.Underline = underline;
    const TextLayout::BrokenText broken = TextLayout::BreakLines(text, font, rect.width(), false);
    return PlacedText{text, rect, broken.Lines, broken.Widths, broken.Glyphs, font, align, VAlign::Top};
}

QImage Draw(const PreparedPage& page)
{
    QImage image(px(page.Size.width()), px(page.Size.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    RenderPage(p, page, kDpi);
    return image;
}

// Left and right edge (mm) of the ink between two heights, or {-1, -1} when there is none.
std::pair<double, double> InkBetween(const QImage& image, double top, double bottom)
{
    int left = image.width(), right = -1;
    for (int y = px(top); y < px(bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < 0 ? std::pair(-1.0, -1.0) : std::pair(mm(left), mm(right + 1));
}

TEST(RenderPage, TextsStandByTheirAlignmentAndStayInTheirBoxAlsoFromAFile)
{
    // Boxes from 20 to 80 mm, one a row; the last text is far wider than its box.
    const QRectF box(20, 0, 60, 8);
    const double gap = TextLayout::kGapXMm;
    PreparedPage page;
    page.Size = QSizeF(100, 70);
    page.Objects = {Placed("1.234,50", box.translated(0, 5), HAlign::Left),
                    Placed("1.234,50", box.translated(0, 15), HAlign::Right),
                    Placed("1.234,50", box.translated(0, 25), HAlign::Center),
                    Placed(QString(40, u'W'), box.translated(0, 35), HAlign::Left),
                    PlacedBox{QRectF(30, 48, 40, 8), QColor(), FrameStyle{true, true, true, true, 2, Qt::black}},
                    Placed("1.234,50", box.translated(0, 60), HAlign::Right, true)};
    const QImage drawn = Draw(page);

    const auto [leftL, leftR] = InkBetween(drawn, 5, 13);
    const auto [rightL, rightR] = InkBetween(drawn, 15, 23);
    const auto [centreL, centreR] = InkBetween(drawn, 25, 33);
    const double ink = leftR - leftL;
    ASSERT_GT(ink, 5);
    EXPECT_NEAR(leftL, box.left() + gap, 0.5);
    EXPECT_NEAR(rightR, box.right() - gap, 0.5);
    EXPECT_NEAR((centreL + centreR) / 2, box.center().x(), 0.5);
    for (double w : {rightR - rightL, centreR - centreL}) EXPECT_NEAR(w, ink, 0.2);
    const auto [wideL, wideR] = InkBetween(drawn, 35, 43);
    EXPECT_NEAR(wideL, box.left() + gap, 0.5);
    EXPECT_LE(wideR, box.right() + 0.1) << "cut at its box";
    EXPECT_GT(wideR, box.right() - 2) << "drawn up to its box's edge";
    // The underline runs under the whole text and nowhere else.
    const PlacedText underlined = std::get<PlacedText>(page.Objects.last());
    const double baseline = 60 + TextLayout::kGapYMm + TextLayout::LineHeight(underlined.Font) * 0.8;
    const auto [underL, underR] = InkBetween(drawn, baseline, 68);
    EXPECT_NEAR(underR, box.right() - gap, 0.2);
    EXPECT_NEAR(underL, box.right() - gap - underlined.Widths.first(), 0.2);
    EXPECT_EQ(InkBetween(drawn, 0, 4).second, -1) << "nothing drawn above the first text";
    // The frame's four sides meet: its corners are inked.
    EXPECT_LT(qGray(drawn.pixel(px(30) - 1, px(48) - 1)), 128);
    EXPECT_LT(qGray(drawn.pixel(px(70), px(56))), 128);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PreparedReport report;
    report.Pages = {page};
    SavePreparedReport(report, dir.filePath("r.ovpr"));
    EXPECT_EQ(Draw(LoadPreparedReport(dir.filePath("r.ovpr")).Pages.at(0)), drawn);
}

}  // namespace
