/*
 * Checks indexes before touching the list, raising EListError, and converts between lines and a
 * single text. Text and SetText mirror each other as long as no line holds a break of its own: a
 * break closes a line, so even an empty last line survives the round trip.
 */
#include "StringList.h"
#include "Exceptions.h"
#include "RuntimeMessages.h"

void StringList::check(int index) const
{
    if (index < 0 || index >= lines_.size())
        throw EListError(RuntimeMessages::ListIndexOutOfBounds(index));
}

void StringList::Insert(int index, const QString& line)
{
    // An index equal to the count is allowed here, unlike in check, and appends.
    if (index < 0 || index > lines_.size())
        throw EListError(RuntimeMessages::ListIndexOutOfBounds(index));
    lines_.insert(index, line);
}

void StringList::Delete(int index)
{
    check(index);
    lines_.removeAt(index);
}

int StringList::IndexOf(const QString& line) const
{
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QString& StringList::operator[](int index) const
{
    check(index);
    return lines_[index];
}

void StringList::SetStrings(int index, const QString& line)
{
    check(index);
    lines_[index] = line;
}

QString StringList::Text() const
{
    QString out;
    for (const QString& l : lines_) {
        out += l;
        out += QStringLiteral("\r\n");
    }
    return out;
}

void StringList::SetText(const QString& text)
{
    lines_.clear();
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines_.append(line);
            line.clear();
            // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines_.append(line);
}
