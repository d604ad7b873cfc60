#pragma once
// Text helpers with the runtime's exact rules.
#include <QDateTime>
#include <QString>

// Removes every character from U+0000 to U+0020 at both ends (or one end).
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
// Changes only the letters a-z (A-Z); every other character stays.
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);
// Compares ignoring the case of a-z only.
int CompareText(QStringView a, QStringView b);
// Inline: names are looked up this way many times per open, and most differ in length.
inline bool SameText(QStringView a, QStringView b) { return a.size() == b.size() && CompareText(a, b) == 0; }
// For texts that convert to a QString but not to a view (QLatin1String).
inline int CompareText(const QString& a, const QString& b) { return CompareText(QStringView(a), QStringView(b)); }
inline bool SameText(const QString& a, const QString& b) { return SameText(QStringView(a), QStringView(b)); }

// Decimal integer with optional sign; leading blanks allowed, nothing after the
// digits. Anything else raises EConvertError naming the text.
int StrToInt(const QString& s);
bool TryStrToInt(const QString& s, int& value);
QString IntToStr(qint64 value);

// Floating point with the process's decimal separator (a '.' is accepted too).
double StrToFloat(const QString& s);
bool TryStrToFloat(const QString& s, double& value);
// Shortest text that reads back as the same value (15 significant digits).
QString FloatToStr(double value);
// Number mask of the runtime: 0 # . , literal text, up to three sections by ';'.
QString FormatFloat(const QString& format, double value);
// "%w.pn": p decimals with thousands separators; "%w.pf": without.
QString FormatNumberSpec(const QString& spec, double value);

// Dates with the process's short date format and long time format.
QString FormatDateTime(const QString& format, const QDateTime& value);
QString DateToStr(const QDateTime& value);
QString DateTimeToStr(const QDateTime& value);  // time left out at midnight
QDateTime StrToDate(const QString& s);          // EConvertError when it does not fit the format
// A date read in the order of day, month and year that `format` gives.
bool TryStrToDate(const QString& s, const QString& format, QDateTime& value);
QDateTime StrToDateTime(const QString& s);
bool TryStrToDateTime(const QString& s, QDateTime& value);
