#pragma once
// Tokens of the template language, shared by memo expressions, group
// conditions and the script: identifiers (an engine value may end in '#'),
// numbers, 'quoted' strings with '' for a quote, "quoted" field names,
// symbols, and the comments // { } (* *).
#include <QString>

struct Token {
    enum class Kind { End, Identifier, Number, String, FieldName, Symbol };
    Kind kind = Kind::End;
    QString text;   // the identifier, the string's value, the field name or the symbol
    double number = 0;
    bool integral = false;
    int line = 1;   // from 1
    int column = 1; // from 1

    bool is(Kind k, const char* s) const { return kind == k && text.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; }
    bool isSymbol(const char* s) const { return is(Kind::Symbol, s); }
    bool isWord(const char* s) const { return is(Kind::Identifier, s); }
};

class Lexer {
public:
    explicit Lexer(const QString& text, int firstLine = 1);

    const Token& peek() const { return current_; }
    Token take();
    // Takes the symbol or keyword, or raises a syntax error naming what was expected.
    void expectSymbol(const char* symbol);
    void expectWord(const char* word);
    QString expectIdentifier(const QString& what);
    // The '>' that closes <DataSet."FIELD">, also when it is the first half of '>='.
    void expectClosingAngle();

    // A syntax error at the current token (EReportError with its line).
    [[noreturn]] void fail(const QString& message) const { failAt(current_, message); }
    // The same at an earlier token.
    [[noreturn]] static void failAt(const Token& at, const QString& message);

private:
    Token scan();
    void skipBlanksAndComments();

    QString text_;
    int pos_ = 0;
    int line_;
    int lineStart_ = 0;
    Token current_;
};
