#pragma once
// Splits a query text into tokens the way the database will read it, so that
// markers, keywords and statement ends inside literals, quoted names and
// comments are never taken for what they are outside them.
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
