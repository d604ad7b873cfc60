#include "SepararParametros.h"
#include "rtl/Text.h"
#include "suite/ContextValues.h"

#include <utility>

namespace {

// Blanks and control characters: what trimming removes.
bool isTrimmed(QChar c) { return c.unicode() <= 0x20; }

// Splits the text into its items. The remaining text is always a tail of the
// text, so its trimmed end is the text's: the scan works on positions and
// never copies what is left.
QStringList items(const QString& texto)
{
    qsizetype end = texto.size();
    while (end > 0 && isTrimmed(texto[end - 1])) --end;

    QStringList list;
    qsizetype pos = 0;  // start of the remaining text; not trimmed before the first item
    while (pos < end) {
        bool begun = false;  // a character other than a blank or a control character taken
        for (qsizetype i = pos;; ++i) {
            const QChar c = texto[i];
            // A double quote opens a quoted item where the item begins; inside
            // an item it is one of its characters.
            const bool opensQuote = c == u'"' && !begun;
            begun = begun || !isTrimmed(c);
            if (c == u' ' || (!opensQuote && i == end - 1)) {
                const qsizetype taken = c == u' ' ? i - pos : i + 1 - pos;
                list.append(Trim(texto.mid(pos, taken)));
                pos += taken;
                break;
            }
            if (opensQuote) {
                const qsizetype close = texto.indexOf(u'"', i + 1);
                if (close < 0) {
                    list.append(QString());
                    pos = i + 1;
                } else {
                    list.append(Trim(texto.mid(i + 1, close - i - 1)));
                    pos = close + 1;
                }
                break;
            }
        }
        while (pos < end && isTrimmed(texto[pos])) ++pos;
    }
    return list;
}

}  // namespace

void SepararParametros(QString& texto)
{
    // The context owns the list it holds, so the one it held before goes.
    delete std::exchange(gSlParams, new StringList(items(texto)));
    texto.clear();
    // Downwards, so that the qualifying item that stands first is the one kept.
    for (int i = gSlParams->Count() - 1; i >= 0; --i) {
        if (UpperCase(gSlParams->Strings(i).left(3)) == QStringLiteral("AND")) {
            texto = gSlParams->Strings(i);
            gSlParams->Delete(i);
        }
    }
}
