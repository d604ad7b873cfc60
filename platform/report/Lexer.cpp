/*
 * Splits template text into tokens with one token of lookahead. The constructor scans the first
 * token, peek() shows it, and take() returns it and scans the next, so an unreadable character
 * raises its error while the token before it is being taken. The expect methods check the current
 * token before taking it, so their errors point at the offending token. Line and column are
 * tracked along the way for those messages.
 */
#include "Lexer.h"
#include "ReportError.h"
#include "ReportMessages.h"

namespace {
bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
}  // namespace

// The text and line must be set before the first scan. An empty text yields an End token at once.
Lexer::Lexer(const QString& text, int firstLine) : text_(text), line_(firstLine) { current_ = scan(); }

Token Lexer::take()
{
    Token t = current_;
    current_ = scan();
    return t;
}

void Lexer::failAt(const Token& at, const QString& message)
{
    throw EReportSyntaxError(ReportMessages::AtLineColumn(at.line, at.column, message), at.line, at.column);
}

void Lexer::expectSymbol(const char* symbol)
{
    if (!current_.isSymbol(symbol)) fail(ReportMessages::ExpectedSymbol(QLatin1String(symbol)));
    take();
}

void Lexer::expectWord(const char* word)
{
    if (!current_.isWord(word)) fail(ReportMessages::ExpectedSymbol(QLatin1String(word)));
    take();
}

void Lexer::expectClosingAngle()
{
    // The scanner joins > and = when they touch. In <DataSet."FIELD">=5 the token >= gives up its
    // first half and stays current as =, one column further on, so the parser next sees = 5.
    if (current_.isSymbol(">=")) {
        current_.text = QStringLiteral("=");
        ++current_.column;
        return;
    }
    expectSymbol(">");
}

QString Lexer::expectIdentifier(const QString& what)
{
    if (current_.kind != Token::Kind::Identifier) fail(ReportMessages::Expected(what));
    return take().text;
}

void Lexer::skipBlanksAndComments()
{
    // lineStart_ is the index of the line's first character, from which columns are counted: index
    // 12 on a line starting at 10 is column 3.
    auto newline = [this](int at) {
        ++line_;
        lineStart_ = at + 1;
    };
    while (pos_ < text_.size()) {
        const QChar c = text_[pos_];
        if (c == u'\n') {
            newline(pos_);
            ++pos_;
        } else if (c.isSpace()) {
            ++pos_;
        } else if (text_.mid(pos_, 2) == u"//") {
            while (pos_ < text_.size() && text_[pos_] != u'\n') ++pos_;
        } else if (c == u'{' || text_.mid(pos_, 2) == u"(*") {
            const QString close = c == u'{' ? QStringLiteral("}") : QStringLiteral("*)");
            // Saved before the search, so an unclosed comment is reported where it opens rather
            // than at the end of the text.
            const int startLine = line_, startColumn = pos_ - lineStart_ + 1;
            const int end = int(text_.indexOf(close, pos_ + 1));
            if (end < 0)
                throw EReportSyntaxError(
                    ReportMessages::UnclosedComment(startLine, startColumn),
                    startLine, startColumn);
            // Counts the line breaks inside the comment, so tokens after it keep their true line
            // and column.
            for (int i = pos_; i < end; ++i)
                if (text_[i] == u'\n') newline(i);
            pos_ = end + int(close.size());
        } else {
            return;
        }
    }
}

Token Lexer::scan()
{
    skipBlanksAndComments();
    Token t;
    t.line = line_;
    t.column = pos_ - lineStart_ + 1;
    // The token is still of kind End here, and further scans return End again.
    if (pos_ >= text_.size()) return t;

    const QChar c = text_[pos_];
    if (identStart(c)) {
        const int start = pos_;
        while (pos_ < text_.size() && identPart(text_[pos_])) ++pos_;
        // One # may end a name, which makes PAGE# a single identifier.
        if (pos_ < text_.size() && text_[pos_] == u'#') ++pos_;
        t.kind = Token::Kind::Identifier;
        t.text = text_.mid(start, pos_ - start);
        return t;
    }
    if (c.isDigit()) {
        const int start = pos_;
        while (pos_ < text_.size() && text_[pos_].isDigit()) ++pos_;
        t.integral = true;
        // The point belongs to the number only when a digit follows: 1.5 is one token, while 1.
        // gives 1 and a separate point. A sign is not part of the number either.
        if (pos_ + 1 < text_.size() && text_[pos_] == u'.' && text_[pos_ + 1].isDigit()) {
            t.integral = false;
            ++pos_;
            while (pos_ < text_.size() && text_[pos_].isDigit()) ++pos_;
        }
        t.kind = Token::Kind::Number;
        t.text = text_.mid(start, pos_ - start);
        t.number = t.text.toDouble();
        return t;
    }
    if (c == u'\'' || c == u'"') {
        // 'text' with '' for a quote; "field name" likewise with "".
        const QChar quote = c;
        QString value;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == u'\n') {
                // fail() reports at current_, which still holds the previous token, so the new one
                // is put there first and the error points at the opening quote.
                current_ = t;
                fail(quote == u'\'' ? ReportMessages::UnclosedText() : ReportMessages::UnclosedFieldName());
            }
            if (text_[pos_] == quote) {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote) {
                    value += quote;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            value += text_[pos_++];
        }
        t.kind = quote == u'\'' ? Token::Kind::String : Token::Kind::FieldName;
        t.text = value;
        return t;
    }
    // Tried before single characters; otherwise <= would come out as < and =.
    static const char* const twoChar[] = {"<>", "<=", ">=", ":="};
    for (const char* s : twoChar) {
        if (text_.mid(pos_, 2) == QLatin1String(s)) {
            pos_ += 2;
            t.kind = Token::Kind::Symbol;
            t.text = QLatin1String(s);
            return t;
        }
    }
    if (QStringLiteral("(),;.:=<>+-").contains(c)) {
        ++pos_;
        t.kind = Token::Kind::Symbol;
        t.text = c;
        return t;
    }
    // As with an unclosed quote, this places the error at the character itself.
    current_ = t;
    fail(ReportMessages::UnexpectedCharacter(c));
}
