#include "SqlScanner.h"
#include "rtl/Exceptions.h"

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

class Scanner {
public:
    Scanner(const QString& sql, SqlDialect dialect) : s_(sql), d_(dialect) {}

    QVector<SqlToken> run()
    {
        QVector<SqlToken> out;
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c.isSpace()) { ++i_; continue; }
            const qsizetype start = i_;
            SqlToken::Kind kind = scanOne(c);
            SqlToken t{kind, start, i_ - start, s_.mid(start, i_ - start)};
            if (kind == SqlToken::Kind::Marker) t.text = t.text.mid(1);
            out.append(t);
        }
        return out;
    }

private:
    QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }

    [[noreturn]] void unclosed(const QString& what, qsizetype start) const
    {
        throw EDatabaseError(QStringLiteral("La consulta tiene %1 sin cerrar a partir de la posición %2.")
                                 .arg(what).arg(start + 1));
    }

    SqlToken::Kind scanOne(QChar c)
    {
        using K = SqlToken::Kind;
        const qsizetype start = i_;
        if (c == u'-' && at(i_ + 1) == u'-') {
            while (i_ < s_.size() && s_[i_] != u'\n') ++i_;
            return K::Comment;
        }
        if (c == u'/' && at(i_ + 1) == u'*') {
            const qsizetype end = s_.indexOf(QStringLiteral("*/"), i_ + 2);
            if (end < 0) unclosed(QStringLiteral("un comentario"), start);
            i_ = end + 2;
            return K::Comment;
        }
        if (c == u'\'') { quoted(u'\'', false, QStringLiteral("un texto")); return K::Literal; }
        if (c == u'"') { quoted(u'"', false, QStringLiteral("un nombre entre comillas")); return K::QuotedName; }
        if (d_ == SqlDialect::SQLite && c == u'`') { quoted(u'`', false, QStringLiteral("un nombre entre comillas")); return K::QuotedName; }
        if (d_ == SqlDialect::SQLite && c == u'[') {
            const qsizetype end = s_.indexOf(u']', i_ + 1);
            if (end < 0) unclosed(QStringLiteral("un nombre entre corchetes"), start);
            i_ = end + 1;
            return K::QuotedName;
        }
        if (d_ == SqlDialect::Postgres && c == u'$' && dollarQuote()) return K::Literal;
        if (isNameStart(c)) {
            while (i_ < s_.size() && isNamePart(s_[i_])) ++i_;
            // E'...' on PostgreSQL takes backslash escapes, so \' does not end it.
            if (d_ == SqlDialect::Postgres && i_ - start == 1 && (c == u'E' || c == u'e') && at(i_) == u'\'') {
                quoted(u'\'', true, QStringLiteral("un texto"));
                return K::Literal;
            }
            return K::Word;
        }
        if (c.isDigit() || (c == u'.' && at(i_ + 1).isDigit())) {
            while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'.')) ++i_;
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

    // $tag$ ... $tag$; a '$' that does not open one (such as $1) is a symbol.
    bool dollarQuote()
    {
        const qsizetype start = i_;
        qsizetype k = i_ + 1;
        if (isNameStart(at(k)))
            while (k < s_.size() && (s_[k].isLetterOrNumber() || s_[k] == u'_')) ++k;
        if (at(k) != u'$') return false;
        const QString tag = s_.mid(start, k + 1 - start);
        const qsizetype end = s_.indexOf(tag, k + 1);
        if (end < 0) unclosed(QStringLiteral("un texto entre %1").arg(tag), start);
        i_ = end + tag.size();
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
