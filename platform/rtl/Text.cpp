/*
 * Trims, compares and formats text, and converts it to and from integers, floating-point numbers
 * and dates. Separators and default formats come from formatSettings() at the time of the call, so
 * a change there affects reading and writing alike. The Try functions return false and leave the
 * result untouched on failure, while StrToInt and its siblings raise EConvertError with the text
 * as it was given. A number format is split into sections and parsed into masks, from which
 * FormatFloat picks one for applyMask to write. Dates are written by walking the format, but read
 * using only the order of its day, month and year letters.
 */
#include "Text.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "RuntimeMessages.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Tabs, line breaks and other control characters count as blanks; a no-break space (0xA0) does
// not.
bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20; }
}

QString Trim(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && isBlankOrControl(s[b])) ++b;
    while (e > b && isBlankOrControl(s[e - 1])) --e;
    return s.mid(b, e - b);
}

QString TrimLeft(const QString& s)
{
    int b = 0;
    while (b < s.size() && isBlankOrControl(s[b])) ++b;
    return s.mid(b);
}

QString TrimRight(const QString& s)
{
    int e = int(s.size());
    while (e > 0 && isBlankOrControl(s[e - 1])) --e;
    return s.left(e);
}

// Changes ASCII letters only, the same range CompareText folds, so an accented letter keeps its
// case.
QString UpperCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return r;
}

QString LowerCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return r;
}

// Compared in place: names are looked up this way on every open and every
// field access, so no upper-case copies are made.
int CompareText(QStringView a, QStringView b)
{
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* x = a.data();
    const QChar* y = b.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t cx = upper(x[i].unicode()), cy = upper(y[i].unicode());
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    // When the common part is equal the shorter text sorts first: "ab" comes before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Accepts leading blanks, one optional sign and then digits up to the end, so a trailing blank
// makes it fail.
bool TryStrToInt(const QString& s, int& value)
{
    int i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        neg = s[i] == u'-';
        ++i;
    }
    if (i >= s.size()) return false;
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c.unicode() - u'0');
        // Tested at each digit so that a long text cannot overflow v. 2147483648 has to pass here
        // because it is valid after a minus; the range test below refuses it without one.
        if (v > qint64(2147483648LL)) return false;
    }
    if (neg) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    value = int(v);
    return true;
}

int StrToInt(const QString& s)
{
    int v = 0;
    if (!TryStrToInt(s, v))
        throw EConvertError(RuntimeMessages::NotAnInteger(s));
    return v;
}

QString IntToStr(qint64 value) { return QString::number(value); }

bool TryStrToFloat(const QString& s, double& value)
{
    QString t = Trim(s);
    if (t.isEmpty()) return false;
    const QChar dec = formatSettings().DecimalSeparator;
    if (dec != u'.') {
        if (t.contains(u'.') && t.contains(dec)) return false;
        t.replace(dec, u'.');
    }
    for (QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(const QString& s)
{
    double v = 0;
    if (!TryStrToFloat(s, v))
        throw EConvertError(RuntimeMessages::NotAFloat(s));
    return v;
}

QString FloatToStr(double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 gives 0.3.
    QString t = QString::number(value, 'g', 15);
    const int e = int(t.indexOf(u'e'));
    // Rewrites the exponent without plus sign or leading zeros: 1e+20 becomes 1E20 and 1e-07
    // becomes 1E-7.
    if (e >= 0) {
        QString mant = t.left(e);
        QString exp = t.mid(e + 1);
        bool neg = exp.startsWith(u'-');
        if (exp.startsWith(u'+') || exp.startsWith(u'-')) exp.remove(0, 1);
        while (exp.size() > 1 && exp.startsWith(u'0')) exp.remove(0, 1);
        t = mant + u'E' + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    t.replace(u'.', formatSettings().DecimalSeparator);
    return t;
}

namespace {

struct NumberMask {
    QString prefix, suffix;
    int minInt = 0;     // '0' placeholders before the point
    int minDec = 0;     // '0' placeholders after the point
    int maxDec = 0;     // '0' and '#' after the point
    bool grouping = false;
    bool any = false;   // at least one placeholder
};

// Reads one section from left to right. Literals before the first placeholder or point go to the
// prefix, later ones to the suffix.
NumberMask parseMask(QStringView section)
{
    NumberMask m;
    bool seenPoint = false, started = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = section.indexOf(c, i + 1);
            (started ? m.suffix : m.prefix) += section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            // Left on the closing quote, which the loop's own step then passes. An unclosed quote
            // takes the rest of the section as literal text.
            i = end < 0 ? section.size() : end;
            continue;
        }
        if (c == u'0' || c == u'#') {
            started = true;
            m.any = true;
            // Clearing here leaves in the suffix only the literals that follow the last
            // placeholder.
            m.suffix.clear();
            if (seenPoint) {
                ++m.maxDec;
                // A '0' makes all the places up to its own mandatory: "0.#0" gives minDec 2.
                if (c == u'0') m.minDec = m.maxDec;
            } else if (c == u'0') {
                ++m.minInt;
            }
        } else if (c == u'.') {
            if (!seenPoint) { seenPoint = true; started = true; }
        } else if (c == u',') {
            if (!seenPoint) m.grouping = true;
        } else {
            (started ? m.suffix : m.prefix) += c;
        }
    }
    return m;
}

// Grid cells format many numbers: the text is written once, in place.
QString applyMask(const NumberMask& m, double value)
{
    const FormatSettings& fs = formatSettings();
    // Written with all maxDec places first, then the optional zeros are cut off: under "0.0##",
    // 2.5 is written as 2.500 and shortened to 2.5. The sign is dropped because FormatFloat takes
    // care of it.
    const QString digits = QString::number(std::fabs(value), 'f', m.maxDec);
    const qsizetype point = digits.indexOf(u'.');
    QStringView intPart = point < 0 ? QStringView(digits) : QStringView(digits).left(point);
    QStringView decPart = point < 0 ? QStringView() : QStringView(digits).mid(point + 1);
    while (decPart.size() > m.minDec && decPart.endsWith(u'0')) decPart.chop(1);
    // Without a '0' before the point, a zero integer part is not shown: 0.5 under "#.##" gives .5.
    if (intPart == u"0" && m.minInt == 0) intPart = {};
    const qsizetype zeros = std::max<qsizetype>(0, m.minInt - intPart.size());
    const qsizetype intChars = zeros + intPart.size();
    // Padding zeros count as digits here. Seven digits give (7 - 1) / 3 = 2 separators, as in
    // 1,234,567, while three give none.
    const qsizetype separators = m.grouping && intChars > 3 ? (intChars - 1) / 3 : 0;
    // The buffer starts uninitialized and is filled through a raw pointer, so this sum must match
    // exactly what is written below. Anything added to the output has to be added here too.
    QString out(m.prefix.size() + intChars + separators + (decPart.isEmpty() ? 0 : 1 + decPart.size()) +
                    m.suffix.size(),
                Qt::Uninitialized);
    QChar* d = out.data();
    d = std::copy(m.prefix.cbegin(), m.prefix.cend(), d);
    // A separator before every third digit counted from the point.
    for (qsizetype i = 0; i < intChars; ++i) {
        if (separators > 0 && i > 0 && (intChars - i) % 3 == 0) *d++ = fs.ThousandSeparator;
        *d++ = i < zeros ? QChar(u'0') : intPart[i - zeros];
    }
    if (!decPart.isEmpty()) {
        *d++ = fs.DecimalSeparator;
        d = std::copy(decPart.begin(), decPart.end(), d);
    }
    std::copy(m.suffix.cbegin(), m.suffix.cend(), d);
    return out;
}

// A format's sections, split at ';' outside quotes (a fourth and later ones are not used).
struct FloatFormat {
    // In order: positive values, negative values and zero.
    std::array<NumberMask, 3> masks;
    std::array<bool, 3> given{};  // the section is there and not empty
};

FloatFormat parseFormat(QStringView f)
{
    std::array<QStringView, 3> sections;
    int count = 0;
    qsizetype start = 0;
    // Null outside quotes; inside them, the character that will close them, so that the other kind
    // of quote and a ';' are plain text.
    QChar quote;
    for (qsizetype i = 0; i < f.size() && count < 3; ++i) {
        const QChar c = f[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections[size_t(count++)] = f.mid(start, i - start);
            start = i + 1;
        }
    }
    // What follows the last ';' is a section too, possibly an empty one: "0;" has a second section
    // that counts as not given.
    if (count < 3) sections[size_t(count++)] = f.mid(start);
    FloatFormat parsed;
    for (int i = 0; i < count; ++i) {
        parsed.masks[size_t(i)] = parseMask(sections[size_t(i)]);
        parsed.given[size_t(i)] = !sections[size_t(i)].isEmpty();
    }
    return parsed;
}

// The columns of a grid repeat their formats row after row: the last one is kept parsed.
const FloatFormat& floatFormat(const QString& format)
{
    // Each thread has its own copy, so no lock is needed. The returned reference holds its content
    // until the same thread asks for a different format.
    thread_local QString text;
    thread_local FloatFormat parsed;
    // A null QString equals an empty one, so the null test is what makes the first call parse
    // whatever it is given.
    if (text.isNull() || format != text) {
        parsed = parseFormat(format);
        text = format;
    }
    return parsed;
}

double powerOfTen(int n)
{
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
    return n < int(std::size(kPowers)) ? kPowers[n] : std::pow(10.0, n);
}

}  // namespace

QString FormatFloat(const QString& format, double value)
{
    if (format.isEmpty()) return FloatToStr(value);
    const FloatFormat& f = floatFormat(format);
    const NumberMask& pos = f.masks[0];
    const double scale = powerOfTen(pos.maxDec);
    // The section is chosen by the value as it will be shown. Under "0.00", -0.004 times 100
    // rounds to zero, so it takes the zero section, or prints as 0.00 with no minus.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    // Passes 0 and not the value, because the zero section may have more decimals than the first
    // and would show the remainder.
    if (rounded == 0 && f.given[2]) return applyMask(f.masks[2], 0);
    if (value < 0 && rounded != 0) {
        // The negative section gets no automatic minus and must mark the sign itself: "0;(0)"
        // turns -5 into (5). Without that section the minus goes ahead of the prefix.
        if (f.given[1]) return applyMask(f.masks[1], value);
        return u'-' + applyMask(pos, value);
    }
    return applyMask(pos, value);
}

// Translates the spec into a mask and leaves the rest to FormatFloat. With the default separators,
// "%10.2n" becomes "#,##0.00", and 1234.5 gives "1,234.50" with two blanks in front to fill ten
// characters. A result wider than the width is not cut.
QString FormatNumberSpec(const QString& spec, double value)
{
    // %[width][.prec](n|f)
    int i = spec.startsWith(u'%') ? 1 : 0;
    int width = 0, prec = 2;
    while (i < spec.size() && spec[i].isDigit()) width = width * 10 + (spec[i++].unicode() - u'0');
    if (i < spec.size() && spec[i] == u'.') {
        ++i;
        // A point with no digits after it means no decimals; the default of 2 holds only when
        // there is no point.
        prec = 0;
        while (i < spec.size() && spec[i].isDigit()) prec = prec * 10 + (spec[i++].unicode() - u'0');
    }
    // A missing letter counts as f, and any letter but n also gives a number without grouping.
    const QChar kind = i < spec.size() ? spec[i].toLower() : u'f';
    QString mask = kind == u'n' ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (prec > 0) mask += u'.' + QString(prec, u'0');
    QString out = FormatFloat(mask, value);
    while (out.size() < width) out.prepend(u' ');
    return out;
}

namespace {

const char* const kMonthShort[] = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
const char* const kMonthLong[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
                                  "septiembre", "octubre", "noviembre", "diciembre"};
// Monday comes first, as QDate numbers the days of the week from 1 for Monday.
const char* const kDayShort[] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
const char* const kDayLong[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};

// Length of the run of one letter starting at i, in either case. The letter must be passed in
// lower case, since only the format is folded.
int countRun(const QString& f, int i, QChar c)
{
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == c) ++n;
    return n;
}

QString pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

}  // namespace

// Takes the format run by run, the length of a run choosing the form of the value. Each branch
// must move i past what it used, or the loop would not end.
QString FormatDateTime(const QString& format, const QDateTime& value)
{
    const FormatSettings& fs = formatSettings();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Tells minutes from months. Separators and quoted text leave it set, so the mm of "hh:mm" is
    // minutes, while in "dd/mm" it is the month. Runs of three or more are month names even after
    // an hour.
    bool lastWasHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const int end = int(format.indexOf(c, i + 1));
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? int(format.size()) : end + 1;
            continue;
        }
        if (lc == u'd') {
            // Five or more stand for the whole short date through a recursive call, so
            // ShortDateFormat itself must not contain such a run.
            const int n = countRun(format, i, u'd');
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += pad(d.day(), 2);
            else if (n == 3) out += QString::fromUtf8(kDayShort[d.dayOfWeek() - 1]);
            else if (n == 4) out += QString::fromUtf8(kDayLong[d.dayOfWeek() - 1]);
            else out += FormatDateTime(fs.ShortDateFormat, value);
            i += n;
            lastWasHour = false;
        } else if (lc == u'm') {
            const int n = countRun(format, i, u'm');
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            } else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += pad(d.month(), 2);
            else if (n == 3) out += QString::fromUtf8(kMonthShort[d.month() - 1]);
            else out += QString::fromUtf8(kMonthLong[d.month() - 1]);
            i += n;
            lastWasHour = false;
        } else if (lc == u'y') {
            const int n = countRun(format, i, u'y');
            // One or two letters give the last two digits, 2005 becoming 05; longer runs give at
            // least four.
            out += n <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
            i += n;
            lastWasHour = false;
        } else if (lc == u'h') {
            const int n = countRun(format, i, u'h');
            out += n == 1 ? QString::number(t.hour()) : pad(t.hour(), 2);
            i += n;
            lastWasHour = true;
        } else if (lc == u'n') {
            const int n = countRun(format, i, u'n');
            out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            i += n;
            lastWasHour = false;
        } else if (lc == u's') {
            const int n = countRun(format, i, u's');
            out += n == 1 ? QString::number(t.second()) : pad(t.second(), 2);
            i += n;
            lastWasHour = false;
        } else if (lc == u'z') {
            const int n = countRun(format, i, u'z');
            out += n >= 3 ? pad(t.msec(), 3) : QString::number(t.msec());
            i += n;
        } else if (format.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
        } else if (lc == u'c' && countRun(format, i, u'c') == 1) {
            out += DateTimeToStr(value);
            ++i;
        } else if (c == u'/') {
            out += fs.DateSeparator;
            ++i;
        } else if (c == u':') {
            out += fs.TimeSeparator;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString DateToStr(const QDateTime& value) { return FormatDateTime(formatSettings().ShortDateFormat, value); }

QString DateTimeToStr(const QDateTime& value)
{
    QString s = DateToStr(value);
    // Midnight is taken as a date without a time, so a plain date prints without zeros after it.
    if (value.time() != QTime(0, 0))
        s += u' ' + FormatDateTime(formatSettings().LongTimeFormat, value);
    return s;
}

namespace {

// Order of day, month and year in a date format, e.g. "DMY".
QString dateOrder(const QString& format)
{
    // The first appearance of each letter counts: "yyyy-mm-dd" gives YMD. A format lacking one of
    // the three falls back to DMY.
    QString order;
    for (QChar c : format) {
        const QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u)) order += u;
    }
    return order.size() == 3 ? order : QStringLiteral("DMY");
}

int expandYear(int y, int digits)
{
    // Judged by the digits typed and not by the value, so 0025 stays the year 25.
    if (digits > 2) return y;
    // Two-digit years fall within fifty years of the current year.
    const int now = QDate::currentDate().year();
    // The result lies between now - 49 and now + 50, so each pair of digits means just one year.
    // In 2030, 80 gives 2080 but 81 gives 1981; in 2060, 10 first gives 2010, fifty years back,
    // and so becomes 2110.
    int full = now / 100 * 100 + y;
    if (full > now + 50) full -= 100;
    else if (full <= now - 50) full += 100;
    return full;
}

// Splits the text into groups of digits and gives them their meaning by the order of the format's
// letters. The separators may be mixed and need not be the format's own. out is overwritten even
// when the date turns out invalid, so callers use it only after true.
bool parseDatePart(const QString& text, const QString& format, QDate& out)
{
    QList<int> nums, widths;
    QString cur;
    for (QChar c : text) {
        if (c.isDigit()) cur += c;
        else if (c == formatSettings().DateSeparator || c == u'/' || c == u'-' || c == u'.') {
            // Refuses a leading or doubled separator; a trailing one is caught after the loop.
            if (cur.isEmpty()) return false;
            nums << cur.toInt();
            // Kept for expandYear, since the number 5 no longer tells 05 from 0005.
            widths << int(cur.size());
            cur.clear();
        } else return false;
    }
    if (cur.isEmpty()) return false;
    nums << cur.toInt();
    widths << int(cur.size());
    const QString order = dateOrder(format);
    int day = 0, month = 0, year = 0;
    if (nums.size() == 3) {
        for (int k = 0; k < 3; ++k) {
            if (order[k] == u'D') day = nums[k];
            else if (order[k] == u'M') month = nums[k];
            else year = expandYear(nums[k], widths[k]);
        }
    } else if (nums.size() == 2) {
        // Day and month of the current year, in the format's order.
        const QString dm = QString(order).remove(u'Y');
        // An order of YMD leaves MD, so "3/4" is the fourth of March; DMY leaves DM and makes it
        // the third of April.
        day = dm[0] == u'D' ? nums[0] : nums[1];
        month = dm[0] == u'D' ? nums[1] : nums[0];
        year = QDate::currentDate().year();
    } else {
        return false;
    }
    // QDate rejects days that do not exist, such as 31 April, so no ranges are tested above.
    out = QDate(year, month, day);
    return out.isValid();
}

bool parseTimePart(const QString& text, QTime& out)
{
    QString t = Trim(text);
    bool pm = false, am = false;
    if (t.endsWith(QStringLiteral("pm"), Qt::CaseInsensitive)) { pm = true; t.chop(2); }
    else if (t.endsWith(QStringLiteral("am"), Qt::CaseInsensitive)) { am = true; t.chop(2); }
    // Trimmed again because a blank may stand between the digits and the suffix just removed, as
    // in "3:15 pm".
    const QStringList parts = Trim(t).split(formatSettings().TimeSeparator);
    // Hours and minutes are required; missing seconds stay 0.
    if (parts.size() < 2 || parts.size() > 3) return false;
    int v[3] = {0, 0, 0};
    for (int k = 0; k < parts.size(); ++k) {
        bool ok = false;
        v[k] = parts[k].toInt(&ok);
        if (!ok) return false;
    }
    // On the twelve-hour clock 3 pm is 15, 12 pm stays 12 and 12 am is 0.
    if (pm && v[0] < 12) v[0] += 12;
    if (am && v[0] == 12) v[0] = 0;
    out = QTime(v[0], v[1], v[2]);
    return out.isValid();
}

}  // namespace

bool TryStrToDateTime(const QString& s, QDateTime& value)
{
    const QString t = Trim(s);
    // Only the first blank splits the text, so an am or pm after a second one stays with the time.
    // Without a blank the time is midnight.
    const int space = int(t.indexOf(u' '));
    QDate d;
    QTime tm(0, 0);
    if (!parseDatePart(space < 0 ? t : t.left(space), formatSettings().ShortDateFormat, d)) return false;
    if (space >= 0 && !parseTimePart(t.mid(space + 1), tm)) return false;
    value = QDateTime(d, tm);
    return true;
}

// Reads a date alone, in the order of the given format instead of the process-wide one. A time
// after it makes the call fail, as a blank is no date separator.
bool TryStrToDate(const QString& s, const QString& format, QDateTime& value)
{
    QDate d;
    if (!parseDatePart(Trim(s), format, d)) return false;
    value = QDateTime(d, QTime(0, 0));
    return true;
}

QDateTime StrToDate(const QString& s)
{
    QDate d;
    if (!parseDatePart(Trim(s), formatSettings().ShortDateFormat, d))
        throw EConvertError(RuntimeMessages::NotADate(s));
    return QDateTime(d, QTime(0, 0));
}

QDateTime StrToDateTime(const QString& s)
{
    QDateTime v;
    if (!TryStrToDateTime(s, v))
        throw EConvertError(RuntimeMessages::NotADateTime(s));
    return v;
}
