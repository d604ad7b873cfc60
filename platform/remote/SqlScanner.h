#pragma once
// Splits a query text into tokens the way the database will read it, so that
// markers, keywords and statement ends inside literals, quoted names and
// comments are never taken for what they are outside them. Where the database
// reads a character differently from a plain SQL reader (which characters
// make a name, where a comment ends, how a dollar-quoted text or a parameter
// of its own is delimited), the scanner follows that database.
#include "SqlDialect.h"
#include <QString>
#include <QVector>

struct SqlToken {
    enum class Kind {
        Word,        // keyword or unquoted name
        QuotedName,  // "name" (and [name], `name` on SQLite)
        Literal,     // string literal ('...', E'...', $$...$$ on PostgreSQL)
        Number,
        Marker,      // :NAME, a parameter of the client's text
        Parameter,   // a parameter in the database's own syntax (?, $1, $a, @a, #a)
        Ambiguous,   // text that the database and the driver would not read alike
        Semicolon,
        Symbol,      // any other character
        Comment,
    };
    Kind kind;
    qsizetype pos;
    qsizetype length;
    QString text;    // Word and Marker: the name; otherwise the source text
};

// Throws EDatabaseError when a literal, quoted name or comment is not closed.
QVector<SqlToken> ScanSql(const QString& sql, SqlDialect dialect);
