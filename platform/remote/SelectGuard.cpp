#include "SelectGuard.h"
#include "RemoteMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

namespace {

// Words that can make a statement that begins with SELECT or WITH write:
// data-modifying common table expressions, SELECT ... INTO a new table, and
// FOR UPDATE locks held by a reader.
const char* const kWritingWords[] = {"INSERT", "UPDATE", "DELETE", "MERGE", "INTO"};

// Functions that act on the session or on other sessions, which neither a
// read-only transaction nor its rollback undoes; the ones that run a text of
// their own as a query would hide any of them.
const char* const kSessionFunctions[] = {
    "SET_CONFIG", "PG_ADVISORY_LOCK", "PG_ADVISORY_LOCK_SHARED", "PG_TRY_ADVISORY_LOCK",
    "PG_TRY_ADVISORY_LOCK_SHARED", "PG_TERMINATE_BACKEND", "PG_CANCEL_BACKEND", "PG_RELOAD_CONF",
    "PG_ROTATE_LOGFILE", "QUERY_TO_XML", "QUERY_TO_XMLSCHEMA", "QUERY_TO_XML_AND_XMLSCHEMA", "CURSOR_TO_XML",
    "CURSOR_TO_XMLSCHEMA", "DBLINK", "DBLINK_EXEC", "DBLINK_CONNECT", "DBLINK_SEND_QUERY", "LOAD_EXTENSION",
};

// What other sessions are running, with their query texts.
const char* const kOtherSessions[] = {"PG_STAT_ACTIVITY", "PG_STAT_GET_ACTIVITY"};

// The name a word or a quoted name stands for, in capitals; empty for other tokens.
QString nameOf(const SqlToken& t)
{
    if (t.kind == SqlToken::Kind::Word) return UpperCase(t.text);
    if (t.kind == SqlToken::Kind::QuotedName && t.text.size() >= 2) return UpperCase(t.text.mid(1, t.text.size() - 2));
    return {};
}

[[noreturn]] void refuse(const QString& reason)
{
    throw EDatabaseError(RemoteMessages::NotASingleSelect(reason));
}

}  // namespace

void RequireSingleSelect(const QVector<SqlToken>& tokens)
{
    QVector<const SqlToken*> significant;
    for (const SqlToken& t : tokens)
        if (t.kind != SqlToken::Kind::Comment) significant.append(&t);
    while (!significant.isEmpty() && significant.last()->kind == SqlToken::Kind::Semicolon)
        significant.removeLast();
    if (significant.isEmpty()) refuse(RemoteMessages::EmptyQuery());

    const SqlToken& first = *significant.first();
    const QString firstWord = UpperCase(first.text);
    if (first.kind != SqlToken::Kind::Word || (firstWord != u"SELECT" && firstWord != u"WITH"))
        refuse(RemoteMessages::StartsWith(first.text));

    for (qsizetype i = 0; i < significant.size(); ++i) {
        const SqlToken* t = significant[i];
        switch (t->kind) {
        case SqlToken::Kind::Semicolon: refuse(RemoteMessages::MoreThanOneStatement());
        case SqlToken::Kind::Parameter:
            refuse(RemoteMessages::ParameterNotWrittenWithColon(t->text));
        case SqlToken::Kind::Ambiguous:
            refuse(RemoteMessages::ReadDifferently(t->text));
        default: break;
        }
        const QString name = nameOf(*t);
        if (name.isEmpty()) continue;
        if (t->kind == SqlToken::Kind::Word)
            for (const char* w : kWritingWords)
                if (name == QLatin1String(w)) refuse(RemoteMessages::WritingWord(t->text));
        for (const char* v : kOtherSessions)
            if (name == QLatin1String(v))
                refuse(RemoteMessages::OtherSessions(t->text));
        const bool called = i + 1 < significant.size() && significant[i + 1]->text == u"(";
        if (called)
            for (const char* f : kSessionFunctions)
                if (name == QLatin1String(f))
                    refuse(RemoteMessages::SessionFunction(t->text));
    }
}
