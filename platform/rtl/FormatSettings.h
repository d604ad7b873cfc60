#pragma once
// Process-wide format settings, shared by the host and every module it loads.
// Date and time formats use the runtime's letters: d dd ddd dddd, m mm (month,
// minutes after h), M MM, yy yyyy, h hh, n nn, s ss, z zzz, am/pm, / and :.
#include <QChar>
#include <QString>

struct FormatSettings {
    QString ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
};

// The one instance of the process.
FormatSettings& formatSettings();
