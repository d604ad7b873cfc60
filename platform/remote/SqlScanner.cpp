#include "SqlScanner.h"
#include "RemoteMessages.h"
#include "rtl/Exceptions.h"

namespace {

// Both databases take every character beyond ASCII as a name character, and
// only ASCII letters, digits, '_' and '$' besides.
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isNameStart(QChar c) { return isAsciiLetter(c) || c == u'_' || c.unicode() >= 0x80; }
bool isNamePart(QChar c) { return isNameStart(c) || isAsciiDigit(c) || c == u'$'; }
bool isTagPart(QChar c) { return isNameStart(c) || isAsciiDigit(c); }

class Scanner {
public:
    Scanner(const QString& sql, SqlDialect dialect) : s_(sql), d_(dialect) {}

    QVector<SqlToken> run()
    {
        QVector<SqlToken> out;
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (isSpace(c)) { ++i_; continue; }
            const qsizetype start = i_;
            SqlToken::Kind kind = scanOne(c);
            SqlToken t{kind, start, i_ - start, s_.mid(start, i_ - start)};
            if (kind == SqlToken::Kind::Marker) t.text = t.text.mid(1);
            out.append(t);
        }
        return out;
    }

private:
    bool pg() const { return d_ == SqlDialect::Postgres; }
    bool sqlite() const { return d_ == SqlDialect::SQLite; }
    QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }

    // PostgreSQL 15 does not take a vertical tab for a blank; SQLite does.
    bool isSpace(QChar c) const
    {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || (c == u'\v' && !pg());
    }

    [[noreturn]] void unclosed(const QString& what, qsizetype start) const
    {
        throw EDatabaseError(RemoteMessages::Unclosed(what, start + 1));
    }

    SqlToken::Kind scanOne(QChar c)
    {
        using K = SqlToken::Kind;
        const qsizetype start = i_;
        if (c == u'-' && at(i_ + 1) == u'-') {
            // PostgreSQL ends a line comment at a carriage return too.
            while (i_ < s_.size() && s_[i_] != u'\n' && !(pg() && s_[i_] == u'\r')) ++i_;
            return K::Comment;
        }
        if (c == u'/' && at(i_ + 1) == u'*') {
            blockComment(start);
            return K::Comment;
        }
        if (c == u'\'') { quoted(u'\'', false, RemoteMessages::AText()); return K::Literal; }
        if (c == u'"') { quoted(u'"', false, RemoteMessages::AQuotedName()); return K::QuotedName; }
        if (sqlite() && c == u'`') { quoted(u'`', false, RemoteMessages::AQuotedName()); return K::QuotedName; }
        if (sqlite() && c == u'[') {
            const qsizetype end = s_.indexOf(u']', i_ + 1);
            if (end < 0) unclosed(RemoteMessages::ABracketedName(), start);
            i_ = end + 1;
            return K::QuotedName;
        }
        if (pg() && c == u'$') return dollar();
        if (sqlite() && (c == u'$' || c == u'@' || c == u'#' || (c == u':' && !isNameStart(at(i_ + 1))))) {
            if (sqliteVariable()) return K::Parameter;
            ++i_;
            return K::Symbol;
        }
        if (c == u'?' && d_ != SqlDialect::Standard) {
            ++i_;
            while (isAsciiDigit(at(i_))) ++i_;
            return K::Parameter;
        }
        if (isNameStart(c)) {
            while (i_ < s_.size() && isNamePart(s_[i_])) ++i_;
            // E'...' on PostgreSQL takes backslash escapes, so \' does not end it.
            if (pg() && i_ - start == 1 && (c == u'E' || c == u'e') && at(i_) == u'\'') {
                quoted(u'\'', true, RemoteMessages::AText());
                return K::Literal;
            }
            return K::Word;
        }
        if (isAsciiDigit(c) || (c == u'.' && isAsciiDigit(at(i_ + 1)))) {
            while (i_ < s_.size() && (isNamePart(s_[i_]) || s_[i_] == u'.')) ++i_;
            // Read by some versions as a number and an E'...' text, by others as an error.
            if (at(i_) == u'\'') return K::Ambiguous;
            return K::Number;
        }
        // A marker is :NAME; "::" is PostgreSQL's cast, never a marker.
        if (c == u':' && isNameStart(at(i_ + 1)) && (i_ == 0 || s_[i_ - 1] != u':')) {
            ++i_;
            while (i_ < s_.size() && isNamePart(s_[i_])) ++i_;
            return K::Marker;
        }
        ++i_;
        return c == u';' ? K::Semicolon : K::Symbol;
    }

    // PostgreSQL nests block comments; SQLite ends one at the first "*/", even
    // one that shares its '*' with an inner "/*".
    void blockComment(qsizetype start)
    {
        if (!pg()) {
            const qsizetype end = s_.indexOf(QStringLiteral("*/"), i_ + 2);
            if (end < 0) unclosed(RemoteMessages::AComment(), start);
            i_ = end + 2;
            return;
        }
        int depth = 0;
        while (i_ < s_.size()) {
            if (s_[i_] == u'/' && at(i_ + 1) == u'*') {
                ++depth;
                i_ += 2;
            } else if (s_[i_] == u'*' && at(i_ + 1) == u'/') {
                i_ += 2;
                if (--depth == 0) return;
            } else {
                ++i_;
            }
        }
        unclosed(RemoteMessages::AComment(), start);
    }

    // From an opening quote to its closing one; a doubled quote stands for itself.
    void quoted(QChar q, bool backslashEscapes, const QString& what)
    {
        const qsizetype start = i_;
        ++i_;
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (backslashEscapes && c == u'\\') { i_ += 2; continue; }
            if (c == q) {
                if (at(i_ + 1) == q) { i_ += 2; continue; }
                ++i_;
                return;
            }
            ++i_;
        }
        unclosed(what, start);
    }

    // On PostgreSQL: $tag$ ... $tag$, where a tag is a name without '$'; $1 is a
    // parameter; any other '$' a symbol.
    SqlToken::Kind dollar()
    {
        using K = SqlToken::Kind;
        const qsizetype start = i_;
        if (isAsciiDigit(at(i_ + 1))) {
            ++i_;
            while (isAsciiDigit(at(i_))) ++i_;
            return K::Parameter;
        }
        qsizetype k = i_ + 1;
        if (isNameStart(at(k)))
            while (k < s_.size() && isTagPart(s_[k])) ++k;
        if (at(k) != u'$') {
            ++i_;
            return K::Symbol;
        }
        const QString tag = s_.mid(start, k + 1 - start);
        const qsizetype end = s_.indexOf(tag, k + 1);
        if (end < 0) unclosed(RemoteMessages::ATextBetween(tag), start);
        i_ = end + tag.size();
        // The driver looks for its placeholders inside such a text, and what it
        // writes there could end the text early.
        const QStringView body = QStringView(s_).mid(k + 1, end - k - 1);
        if (body.contains(u'?') || body.contains(u':')) return K::Ambiguous;
        return K::Literal;
    }

    // SQLite's own parameters: $name, @name, #name, :name, each possibly with
    // "::" inside and a "(...)" suffix that runs to the next blank or ')'.
    bool sqliteVariable()
    {
        qsizetype k = i_ + 1;
        int n = 0;
        while (k < s_.size()) {
            const QChar c = s_[k];
            if (isNamePart(c)) {
                ++n;
                ++k;
            } else if (c == u'(' && n > 0) {
                ++k;
                while (k < s_.size() && !isSpace(s_[k]) && s_[k] != u')') ++k;
                if (k < s_.size() && s_[k] == u')') ++k;
                break;
            } else if (c == u':' && at(k + 1) == u':') {
                k += 2;
            } else {
                break;
            }
        }
        if (n == 0) return false;
        i_ = k;
        return true;
    }

    const QString& s_;
    SqlDialect d_;
    qsizetype i_ = 0;
};

}  // namespace

QVector<SqlToken> ScanSql(const QString& sql, SqlDialect dialect)
{
    return Scanner(sql, dialect).run();
}
