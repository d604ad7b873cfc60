#include "TextLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <cmath>

namespace TextLayout {
namespace {

// The device text is measured on: kUnitsPerInch dots per inch.
const QImage& referenceDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kUnitsPerInch / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return device;
}

// A font as measured on the reference device, made once per style: building
// a QFont and its metrics for every memo cost more than breaking its text.
struct Measured {
    QFont font;
    double lineHeight;  // mm
};

struct FontKey {
    QString name;
    double size;
    bool bold, italic, underline;
    bool operator==(const FontKey&) const = default;
};
size_t qHash(const FontKey& k, size_t seed = 0) { return qHashMulti(seed, k.name, k.size, k.bold, k.italic, k.underline); }

const Measured& measured(const FontStyle& style)
{
    thread_local QHash<FontKey, Measured> cache;
    const FontKey key{style.Name, style.Size, style.Bold, style.Italic, style.Underline};
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QFont font = FontFor(style, &referenceDevice());
        it = cache.insert(key, {font, QFontMetricsF(font, &referenceDevice()).height() / kUnitsPerMm});
    }
    return *it;
}

QStringList breakLines(const QString& text, const FontStyle& font, double memoWidth, bool wordWrap)
{
    QStringList lines;
    if (text.isEmpty()) return lines;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraphs = normalized.split(u'\n');
    if (!wordWrap) return paragraphs;

    const QFont& qfont = measured(font).font;
    const double width = std::max(0.0, memoWidth - 2 * kGapXMm) * kUnitsPerMm;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, qfont, &referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // The blanks where a line was broken belong to neither line.
            if (line.textStart() + line.textLength() < paragraph.size())
                while (part.endsWith(u' ')) part.chop(1);
            lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

}  // namespace

QFont FontFor(const FontStyle& font, const QPaintDevice* device)
{
    QFont f(font.Name);
    // Sized so that it has kUnitsPerInch/72 units per point on this device.
    f.setPointSizeF(font.Size * kUnitsPerInch / device->logicalDpiY());
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double LineHeight(const FontStyle& font) { return measured(font).lineHeight; }

BrokenText BreakLines(const QString& text, const FontStyle& font, double memoWidth, bool wordWrap)
{
    return LayOutLines(breakLines(text, font, memoWidth, wordWrap), font);
}

BrokenText LayOutLines(const QStringList& lines, const FontStyle& font)
{
    BrokenText out;
    out.Lines = lines;
    out.Widths.reserve(lines.size());
    out.Glyphs.reserve(lines.size());
    const QFont& qfont = measured(font).font;
    for (const QString& line : lines) {
        // Each line alone, as one run of text drawn at its baseline: what
        // painting it as a string would lay out. Blanks at its end show
        // nothing and take no width.
        qsizetype n = line.size();
        while (n > 0 && line.at(n - 1).isSpace()) --n;
        if (n == 0) {
            out.Glyphs.append(QList<QGlyphRun>());
            out.Widths.append(0);
            continue;
        }
        QTextLayout layout(line.left(n), qfont, &referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine laid = layout.createLine();
        layout.endLayout();
        QList<QGlyphRun> runs = layout.glyphRuns();
        // The painter draws a run's underline wrongly under a scale (the
        // preview's, a JPEG's): the renderer draws it itself.
        for (QGlyphRun& run : runs) run.setUnderline(false);
        out.Glyphs.append(runs);
        out.Widths.append(laid.naturalTextWidth() / kUnitsPerMm);
    }
    return out;
}

double TextHeight(int lineCount, const FontStyle& font)
{
    if (lineCount <= 0) return 2 * kGapYMm;
    return 2 * kGapYMm + lineCount * LineHeight(font) + (lineCount - 1) * kLineSpacingMm;
}

int LinesThatFit(double memoHeight, const FontStyle& font)
{
    const double step = LineHeight(font) + kLineSpacingMm;
    // A tenth of a millimetre of tolerance for heights given to one decimal.
    const int n = int(std::floor((memoHeight - kGapYMm + kLineSpacingMm + 0.1) / step));
    return std::max(1, n);
}

}  // namespace TextLayout
