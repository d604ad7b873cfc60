#include "SelectGuard.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

namespace {

// Words that can make a statement that begins with SELECT or WITH write:
// data-modifying common table expressions, SELECT ... INTO a new table, and
// FOR UPDATE locks held by a reader.
const char* const kWritingWords[] = {"INSERT", "UPDATE", "DELETE", "MERGE", "INTO"};

[[noreturn]] void refuse(const QString& reason)
{
    throw EDatabaseError(QStringLiteral("Consulta rechazada: solo se admite una sentencia SELECT; %1").arg(reason));
}

}  // namespace

void RequireSingleSelect(const QVector<SqlToken>& tokens)
{
    QVector<const SqlToken*> significant;
    for (const SqlToken& t : tokens)
        if (t.kind != SqlToken::Kind::Comment) significant.append(&t);
    while (!significant.isEmpty() && significant.last()->kind == SqlToken::Kind::Semicolon)
        significant.removeLast();
    if (significant.isEmpty()) refuse(QStringLiteral("la consulta está vacía."));

    const SqlToken& first = *significant.first();
    const QString firstWord = UpperCase(first.text);
    if (first.kind != SqlToken::Kind::Word || (firstWord != u"SELECT" && firstWord != u"WITH"))
        refuse(QStringLiteral("la sentencia empieza por '%1'.").arg(first.text));

    for (const SqlToken* t : significant) {
        if (t->kind == SqlToken::Kind::Semicolon)
            refuse(QStringLiteral("el texto contiene más de una sentencia."));
        if (t->kind != SqlToken::Kind::Word) continue;
        const QString word = UpperCase(t->text);
        for (const char* w : kWritingWords)
            if (word == QLatin1String(w)) refuse(QStringLiteral("la consulta contiene '%1'.").arg(t->text));
    }
}
