/*
 * Writes a prepared report as a flat binary stream and reads it back: magic bytes, version, pages
 * with their objects, then the outline. Each list of pages, objects or entries follows its count
 * and each object its kind byte, so writer and reader have to go through the same fields in the
 * same order. Line widths and glyphs are not stored; loading lays the lines out again through a
 * cache that lives for one load. The loaded report is handed over after the whole file has been
 * checked.
 */
#include "PreparedReportFile.h"
#include "ReportError.h"
#include "ReportMessages.h"
#include "TextLayout.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace {

constexpr char kMagic[] = "OVPREP";
constexpr quint16 kVersion = 1;
// These numbers are stored in files: a new kind needs a new number, and changing one makes
// existing files read wrongly.
enum Kind : quint8 { Box = 0, Text = 1, Image = 2, Line = 3 };

QDataStream& operator<<(QDataStream& s, const FrameStyle& f)
{
    return s << f.Left << f.Top << f.Right << f.Bottom << f.Width << f.Color;
}
// Takes the fields in the order the writer above puts them out; a field added to one has to be
// added to the other.
QDataStream& operator>>(QDataStream& s, FrameStyle& f)
{
    return s >> f.Left >> f.Top >> f.Right >> f.Bottom >> f.Width >> f.Color;
}
QDataStream& operator<<(QDataStream& s, const FontStyle& f)
{
    return s << f.Name << f.Size << f.Bold << f.Italic << f.Underline << f.Color;
}
QDataStream& operator>>(QDataStream& s, FontStyle& f)
{
    return s >> f.Name >> f.Size >> f.Bold >> f.Italic >> f.Underline >> f.Color;
}

void write(QDataStream& s, const PlacedObject& object)
{
    std::visit(
        [&](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, PlacedBox>) {
                s << quint8(Box) << o.Rect << o.Fill << o.Frame;
            } else if constexpr (std::is_same_v<T, PlacedText>) {
                s << quint8(Text) << o.Source << o.Rect << o.Lines << o.Font << quint8(o.HAlignment) << quint8(o.VAlignment);
            } else if constexpr (std::is_same_v<T, PlacedImage>) {
                s << quint8(Image) << o.Source << o.Rect << o.Image;
            } else {
                s << quint8(Line) << o.From << o.To << o.Width << o.Color;
            }
        },
        object);
}

// Lines laid out while loading, by font and text: a report repeats its texts
// on every page, and each is laid out once as when it was prepared.
class LaidOutLines {
public:
    // The reference points into the hash and is good until the next call, which may insert and
    // move the entries; read copies what it needs at once.
    const TextLayout::BrokenText& Of(const QStringList& lines, const FontStyle& font)
    {
        // Arial at 10, bold only, gives a key that starts with Arial, 10 and 100, parted by the
        // separator. Colour is not in the key, so texts that differ only in colour share a layout.
        const QString key = QStringLiteral("%1\x1f%2\x1f%3%4%5\x1f")
                                .arg(font.Name)
                                .arg(font.Size)
                                .arg(int(font.Bold))
                                .arg(int(font.Italic))
                                .arg(int(font.Underline)) +
                            lines.join(u'\n');
        auto it = laid_.find(key);
        if (it == laid_.end()) it = laid_.insert(key, TextLayout::LayOutLines(lines, font));
        return *it;
    }

private:
    QHash<QString, TextLayout::BrokenText> laid_;
};

// False on a kind or alignment this format does not have.
bool read(QDataStream& s, PlacedObject& object, LaidOutLines& laid)
{
    quint8 kind = 0;
    // At the end of the data Qt sets the byte to 0, which reads as a Box and returns true; the
    // loader notices through the stream's status.
    s >> kind;
    switch (kind) {
    case Box: {
        PlacedBox o;
        s >> o.Rect >> o.Fill >> o.Frame;
        object = o;
        return true;
    }
    case Text: {
        PlacedText o;
        quint8 h = 0, v = 0;
        s >> o.Source >> o.Rect >> o.Lines >> o.Font >> h >> v;
        if (h > quint8(HAlign::Right) || v > quint8(VAlign::Bottom)) return false;
        // The lines are laid out again rather than stored so: that follows from the lines and the font.
        const TextLayout::BrokenText& text = laid.Of(o.Lines, o.Font);
        o.Widths = text.Widths;
        o.Glyphs = text.Glyphs;
        o.HAlignment = HAlign(h);
        o.VAlignment = VAlign(v);
        object = o;
        return true;
    }
    case Image: {
        PlacedImage o;
        s >> o.Source >> o.Rect >> o.Image;
        object = o;
        return true;
    }
    case Line: {
        PlacedLine o;
        s >> o.From >> o.To >> o.Width >> o.Color;
        object = o;
        return true;
    }
    default: return false;
    }
}

}  // namespace

void SavePreparedReport(const PreparedReport& report, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw EReportError(ReportMessages::FileNotWritten(fileName));
    file.write(kMagic, sizeof kMagic - 1);
    QDataStream s(&file);
    // Fixes how Qt encodes its own types, so the file does not depend on the Qt release in use;
    // the loader sets the same.
    s.setVersion(QDataStream::Qt_6_0);
    s << kVersion << qint32(report.PageCount());
    for (const PreparedPage& page : report.Pages) {
        s << page.Size << qint32(page.Objects.size());
        for (const PlacedObject& o : page.Objects) write(s, o);
    }
    s << qint32(report.Outline.size());
    for (const OutlineEntry& e : report.Outline) s << e.Text << qint32(e.Page) << e.Top;
    // The stream keeps its first error, so one test covers the writes before it. Without a commit
    // QSaveFile drops its temporary file and the old one stays.
    if (s.status() != QDataStream::Ok || !file.commit())
        throw EReportError(ReportMessages::FileNotWritten(fileName));
}

PreparedReport LoadPreparedReport(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw EReportError(ReportMessages::FileNotOpened(fileName));
    if (file.read(sizeof kMagic - 1) != QByteArray(kMagic))
        throw EReportError(ReportMessages::NotAPreparedReport(fileName));
    QDataStream s(&file);
    s.setVersion(QDataStream::Qt_6_0);
    quint16 version = 0;
    s >> version;
    // A 2 here is a later format; a 0, or a file cut off at this point, goes on to the damaged
    // case below.
    if (s.status() == QDataStream::Ok && version > kVersion)
        throw EReportError(ReportMessages::LaterVersion(fileName));
    const auto damaged = [&] { return EReportError(ReportMessages::FileDamaged(fileName)); };
    LaidOutLines laid;
    PreparedReport report;
    qint32 pages = 0;
    s >> pages;
    if (version != kVersion || pages < 0) throw damaged();
    // The status test ends the loop as soon as the data runs out, however large a count a damaged
    // file claims.
    for (qint32 p = 0; p < pages && s.status() == QDataStream::Ok; ++p) {
        PreparedPage page;
        qint32 objects = 0;
        s >> page.Size >> objects;
        if (objects < 0) throw damaged();
        for (qint32 i = 0; i < objects && s.status() == QDataStream::Ok; ++i) {
            PlacedObject o;
            if (!read(s, o, laid)) throw damaged();
            page.Objects.append(std::move(o));
        }
        report.Pages.append(std::move(page));
    }
    qint32 entries = 0;
    s >> entries;
    for (qint32 i = 0; i < entries && s.status() == QDataStream::Ok; ++i) {
        OutlineEntry e;
        qint32 page = 0;
        s >> e.Text >> page >> e.Top;
        e.Page = page;
        if (page < 0 || page >= report.PageCount()) throw damaged();
        report.Outline.append(e);
    }
    // A read failure in the loops above just ends them and is reported here, as are a negative
    // count of entries and bytes left over.
    if (s.status() != QDataStream::Ok || entries < 0 || !s.atEnd()) throw damaged();
    return report;
}
