/*
 * Parses a filter text by recursive descent into a flat vector of nodes, then evaluates that tree
 * against rows with three-valued logic. Parse builds the nodes with field operands still known by
 * name, Bind gives each its column number, and Matches reads the row by those numbers. Bind must
 * therefore come before Matches whenever the filter names a field, since an unbound column is -1.
 * Blank text produces no nodes, and root_ at -1 lets every row pass.
 */
#include "FilterExpression.h"
#include "DbMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

namespace {

struct Token {
    enum Type { End, Name, Text, Number, Compare, Open, Close } type = End;
    QString text;
    int pos = 0;  // from 1, for messages
};

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Filters mostly compare one- or two-letter codes: those are told apart, or
// found equal, without a call.
inline bool equalTexts(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    if (n == 0) return true;
    if (a.constData()[0] != b.constData()[0]) return false;
    // The first characters are known to be equal here, so only the rest is compared: "AB" and "AC"
    // are told apart by the second character.
    return n == 1 || QStringView(a).sliced(1) == QStringView(b).sliced(1);
}

}  // namespace

// Holds one token of lookahead in tok_: each parsing method starts on its first token and leaves
// tok_ on the first one it did not use. s_ is a reference, so the text must outlive the parser;
// Parse passes the expression's own copy.
class FilterExpression::Parser {
public:
    Parser(FilterExpression& out, const QString& text) : out_(out), s_(text) { advance(); }

    void run()
    {
        out_.root_ = expr();
        if (tok_.type != Token::End)
            fail(DbMessages::FilterExtraText(tok_.text, tok_.pos));
    }

private:
    [[noreturn]] void fail(const QString& reason) const
    {
        throw EDatabaseError(DbMessages::InvalidFilter(s_, reason));
    }

    // Keywords are plain Name tokens told apart by their text, so a quoted 'AND' is a Text token
    // and stays a value.
    bool keyword(const char* word) const { return tok_.type == Token::Name && SameText(tok_.text, QLatin1String(word)); }
    bool isKeyword() const
    {
        return keyword("AND") || keyword("OR") || keyword("NOT") || keyword("IS") || keyword("NULL");
    }

    // Replaces tok_ with the next token. At the end of the text the token stays End, with a
    // position one past the last character.
    void advance()
    {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
        tok_ = Token{};
        tok_.pos = int(i_) + 1;
        if (i_ >= s_.size()) return;
        const QChar c = s_[i_];
        const auto next = [&](qsizetype k) { return i_ + k < s_.size() ? s_[i_ + k] : QChar(); };
        if (c == u'\'') {
            QString v;
            for (++i_;; ++i_) {
                if (i_ >= s_.size())
                    fail(DbMessages::FilterUnclosedText(tok_.pos));
                if (s_[i_] == u'\'') {
                    // A doubled quote adds one quote and skips its second half, so 'O''B' gives
                    // O'B; a single quote ends the text.
                    if (next(1) == u'\'') { v += u'\''; ++i_; continue; }
                    ++i_;
                    break;
                }
                v += s_[i_];
            }
            tok_.type = Token::Text;
            tok_.text = v;
        } else if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && (next(1).isDigit() || next(1) == u'.'))) {
            // A sign belongs to the number, as the grammar has no arithmetic: -5 is one token. The
            // scan is loose and takes 1.2.3 whole; operand() refuses it when the conversion fails.
            const qsizetype b = i_;
            ++i_;
            while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == u'.')) ++i_;
            if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
                ++i_;
                if (i_ < s_.size() && (s_[i_] == u'+' || s_[i_] == u'-')) ++i_;
                while (i_ < s_.size() && s_[i_].isDigit()) ++i_;
            }
            tok_.type = Token::Number;
            tok_.text = s_.mid(b, i_ - b);
        } else if (isNameStart(c)) {
            const qsizetype b = i_;
            while (i_ < s_.size() && isNamePart(s_[i_])) ++i_;
            tok_.type = Token::Name;
            tok_.text = s_.mid(b, i_ - b);
        } else if (c == u'=' || c == u'<' || c == u'>') {
            const qsizetype b = i_++;
            // i_ is already past the first character, so next(0) is the one that may complete <>,
            // <= or >=.
            if (c == u'<' && (next(0) == u'>' || next(0) == u'=')) ++i_;
            else if (c == u'>' && next(0) == u'=') ++i_;
            tok_.type = Token::Compare;
            tok_.text = s_.mid(b, i_ - b);
        } else if (c == u'(' || c == u')') {
            ++i_;
            tok_.type = c == u'(' ? Token::Open : Token::Close;
            tok_.text = c;
        } else {
            fail(DbMessages::FilterBadCharacter(c, tok_.pos));
        }
    }

    // Returns the node's index. Nodes refer to each other by index because the vector may move its
    // elements as it grows.
    int add(Node n)
    {
        out_.nodes_.push_back(std::move(n));
        return int(out_.nodes_.size()) - 1;
    }

    int binary(Kind kind, int left, int right)
    {
        Node n(kind);
        n.left = left;
        n.right = right;
        return add(std::move(n));
    }

    // OR binds loosest, then AND, then NOT. For a = 1 OR b = 2 AND c = 3 the comparisons become
    // nodes 0, 1 and 2, the And node 3 joins 1 and 2, and the Or node 4 joins 0 and 3 and is the
    // root.
    int expr()
    {
        int left = term();
        while (keyword("OR")) {
            advance();
            left = binary(Kind::Or, left, term());
        }
        return left;
    }

    int term()
    {
        int left = factor();
        while (keyword("AND")) {
            advance();
            left = binary(Kind::And, left, factor());
        }
        return left;
    }

    int factor()
    {
        if (keyword("NOT")) {
            advance();
            // NOT takes just the next factor: NOT a = 1 AND b = 2 negates the first comparison
            // alone. The right index stays -1 and eval does not read it.
            return binary(Kind::Not, factor(), -1);
        }
        if (tok_.type == Token::Open) {
            const int open = tok_.pos;
            advance();
            const int inner = expr();
            if (tok_.type != Token::Close)
                fail(DbMessages::FilterUnclosedParenthesis(open));
            advance();
            return inner;
        }
        return comparison();
    }

    int comparison()
    {
        Node n(Kind::Compare);
        n.a = operand();
        if (keyword("IS")) {
            advance();
            n.kind = Kind::IsNull;
            if (keyword("NOT")) {
                advance();
                n.kind = Kind::IsNotNull;
            }
            if (!keyword("NULL")) expected(QStringLiteral("NULL"));
            advance();
            return add(std::move(n));
        }
        if (tok_.type != Token::Compare)
            expected(DbMessages::FilterAComparison());
        static const QString ops[] = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                      QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
        // The index in ops is cast to Op, so both lists must keep the same order: "<=" is at 4,
        // which is Op::Le.
        for (int k = 0; k < 6; ++k)
            if (tok_.text == ops[k]) n.op = Op(k);
        advance();
        n.b = operand();
        return add(std::move(n));
    }

    Operand operand()
    {
        Operand o;
        // A keyword cannot be an operand, so a = NULL is refused and the test has to be written a
        // IS NULL.
        if (tok_.type == Token::Name && !isKeyword()) {
            o.isField = true;
            o.name = tok_.text;
        } else if (tok_.type == Token::Text) {
            o.literal = Variant(tok_.text);
        } else if (tok_.type == Token::Number) {
            bool ok = false;
            // Whole numbers are kept as qint64 when they fit. 1.5, or 9223372036854775808, which
            // is one too large, fails here and is read as a double.
            const qint64 whole = tok_.text.toLongLong(&ok);
            if (ok) {
                o.literal = Variant(whole);
            } else {
                const double d = tok_.text.toDouble(&ok);
                if (!ok) fail(DbMessages::FilterBadNumber(tok_.text, tok_.pos));
                o.literal = Variant(d);
            }
        } else {
            expected(DbMessages::FilterAnOperand());
        }
        advance();
        return o;
    }

    [[noreturn]] void expected(const QString& what) const
    {
        // An End token has no text to quote, so it gets its own message.
        if (tok_.type == Token::End) fail(DbMessages::FilterEndsExpecting(what));
        fail(DbMessages::FilterExpectedAt(what, tok_.pos, tok_.text));
    }

    FilterExpression& out_;
    const QString& s_;
    qsizetype i_ = 0;
    Token tok_;
};

FilterExpression FilterExpression::Parse(const QString& text)
{
    FilterExpression e;
    e.text_ = text;
    if (!Trim(text).isEmpty()) Parser(e, e.text_).run();
    return e;
}

void FilterExpression::Bind(const std::function<int(const QString&)>& columnOf)
{
    try {
        // And, Or and Not nodes hold default operands with isField false, so they are passed over.
        // Names are kept beside the columns, which allows binding again to another column order.
        for (Node& n : nodes_)
            for (Operand* o : {&n.a, &n.b})
                if (o->isField) o->column = columnOf(o->name);
    } catch (const Exception& e) {
        throw EDatabaseError(DbMessages::InvalidFilter(text_, e.Message()));
    }
}

bool FilterExpression::Matches(const std::vector<Variant>& row) const
{
    // Unknown is rejected just like False.
    return root_ < 0 || eval(root_, row) == Truth::True;
}

FilterExpression::Truth FilterExpression::eval(int node, const std::vector<Variant>& row) const
{
    const Node& n = nodes_[size_t(node)];
    switch (n.kind) {
    case Kind::And: {
        const Truth l = eval(n.left, row);
        // Only False settles an And early. With Unknown on the left the right side must still be
        // read, since Unknown AND False is False. Or mirrors this with True.
        if (l == Truth::False) return l;
        const Truth r = eval(n.right, row);
        if (r == Truth::False) return r;
        return l == Truth::True && r == Truth::True ? Truth::True : Truth::Unknown;
    }
    case Kind::Or: {
        const Truth l = eval(n.left, row);
        if (l == Truth::True) return l;
        const Truth r = eval(n.right, row);
        if (r == Truth::True) return r;
        return l == Truth::False && r == Truth::False ? Truth::False : Truth::Unknown;
    }
    case Kind::Not: {
        const Truth t = eval(n.left, row);
        // Unknown stays Unknown, so NOT (a = 1) does not pass a row where a is Null.
        return t == Truth::Unknown ? t : (t == Truth::True ? Truth::False : Truth::True);
    }
    case Kind::IsNull: return valueOf(n.a, row).IsNull() ? Truth::True : Truth::False;
    case Kind::IsNotNull: return valueOf(n.a, row).IsNull() ? Truth::False : Truth::True;
    case Kind::Compare: break;
    }
    const Variant& a = valueOf(n.a, row);
    const Variant& b = valueOf(n.b, row);
    // Equality of texts, the usual filter, needs no ordering.
    const QString* ta = a.IfString();
    const QString* tb = b.IfString();
    // The comparison result is matched against the wanted one: for 'A' <> 'B' equalTexts gives
    // false, the operator is not Eq, and false == false yields True.
    if (ta && tb && (n.op == Op::Eq || n.op == Op::Ne))
        return equalTexts(*ta, *tb) == (n.op == Op::Eq) ? Truth::True : Truth::False;
    // Must precede Compare, so that a Null operand never takes part in an ordering.
    if (a.IsNull() || b.IsNull()) return Truth::Unknown;
    const int c = Variant::Compare(a, b);
    bool r = false;
    switch (n.op) {
    case Op::Eq: r = c == 0; break;
    case Op::Ne: r = c != 0; break;
    case Op::Lt: r = c < 0; break;
    case Op::Gt: r = c > 0; break;
    case Op::Le: r = c <= 0; break;
    case Op::Ge: r = c >= 0; break;
    }
    return r ? Truth::True : Truth::False;
}
