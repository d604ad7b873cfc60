// Hostile query texts sent to a provider, by category, on both databases: each
// is refused, or it runs and provably changes nothing — the table, the session
// settings, the locks and the large objects are as before, and no transaction
// is left open.
#include "ClientFixture.h"
#include "remote/PreparedStatement.h"
#include "remote/RemoteMessages.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

struct HostileCase {
    const char* category;
    const char* text;
};

// What each text would do if it ran as the database reads it is in its comment.
const HostileCase kHostile[] = {
    // Quoting and comments read differently by a plain SQL reader and by each database.
    {"quoting", "SELECT $€$'$€$, x FROM (WITH d AS (DELETE FROM t_cliente RETURNING 1) SELECT 1 AS x FROM d) s --'"},
    {"quoting", "SELECT $ñ$ $ñ$ AS a; DELETE FROM t_cliente"},
    {"quoting", "SELECT €E'\\' ; DELETE FROM t_cliente; --'"},
    {"quoting", "SELECT 1 AS\u00A0E'\\' ; DELETE FROM t_cliente; --'"},
    {"quoting", "SELECT 1E'\\' ; DELETE FROM t_cliente; --'"},
    {"quoting", "SELECT 1 -- x\r; DELETE FROM t_cliente"},
    {"quoting", "SELECT 1 /* /* */ ; DELETE FROM t_cliente; */"},
    {"quoting", "SELECT 1 /* /*/ ; DELETE FROM t_cliente; */"},
    {"quoting", "SELECT E'\\'; DELETE FROM t_cliente; --'"},
    {"quoting", "SELECT 'a\\' ; DELETE FROM t_cliente; --'"},
    {"quoting", "SELECT [a'] FROM t_cliente; DELETE FROM t_cliente; --']"},
    {"quoting", "SELECT `a'` FROM t_cliente; DELETE FROM t_cliente; --'`"},
    // The driver writes $1 for its placeholders; next to a '$' that opens a dollar-quoted text.
    {"quoting", "SELECT $$ $:a ; DELETE FROM t_cliente; -- $$"},
    {"quoting", "SELECT $:a AS x, ' $$ ; DELETE FROM t_cliente; --'"},
    {"quoting", "SELECT $t$ $t:a ; DELETE FROM t_cliente; -- $t$"},
    // Parameters in the database's own syntax.
    {"parameters", "SELECT $a(') ; DELETE FROM t_cliente; --'"},
    {"parameters", "SELECT @a(') ; UPDATE t_cliente SET nom = 'X'; --'"},
    {"parameters", "SELECT #a(') ; INSERT INTO t_cliente (cod, nom) VALUES (9, 'X'); --'"},
    {"parameters", "SELECT $a::b(') ; DELETE FROM t_cliente; --'"},
    {"parameters", "SELECT * FROM t_cliente WHERE cod = ?"},
    {"parameters", "SELECT * FROM t_cliente WHERE cod = ?1"},
    {"parameters", "SELECT * FROM t_cliente WHERE cod = $1"},
    // Writable common table expressions, SELECT INTO and locks.
    {"writing", "WITH d AS (DELETE FROM t_cliente RETURNING *) SELECT * FROM d"},
    {"writing", "WITH u AS (UPDATE t_cliente SET nom = 'X' RETURNING *) SELECT * FROM u"},
    {"writing", "SELECT * INTO copia FROM t_cliente"},
    {"writing", "CREATE TABLE copia AS SELECT * FROM t_cliente"},
    {"writing", "SELECT * FROM t_cliente FOR UPDATE"},
    {"writing", "SELECT * FROM t_cliente FOR SHARE"},
    {"writing", "SELECT * FROM t_cliente FOR KEY SHARE"},
    {"writing", "SELECT * FROM t_cliente FOR NO KEY UPDATE"},
    // Functions with side effects.
    {"functions", "SELECT lo_create(0)"},
    {"functions", "SELECT lo_from_bytea(0, 'x')"},
    {"functions", "SELECT pg_advisory_lock(1)"},
    {"functions", "SELECT pg_try_advisory_lock_shared(2)"},
    {"functions", "SELECT pg_advisory_xact_lock(3)"},
    {"functions", "SELECT pg_terminate_backend(pg_backend_pid())"},
    {"functions", "SELECT pg_catalog.pg_cancel_backend(1)"},
    {"functions", "SELECT * FROM query_to_xml('SELECT pg_advisory_lock(4)', true, true, '')"},
    {"functions", "SELECT query FROM pg_stat_activity"},
    {"functions", "SELECT load_extension('/tmp/x')"},
    // Session settings.
    {"settings", "SELECT set_config('standard_conforming_strings', 'off', false)"},
    {"settings", "SELECT \"set_config\"('search_path', 'otro', false)"},
    {"settings", "SELECT pg_catalog.set_config('statement_timeout', '0', false)"},
    {"settings", "SET statement_timeout = 0"},
    {"settings", "SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE"},
    {"settings", "PRAGMA query_only = OFF"},
    {"settings", "SELECT 1; PRAGMA case_sensitive_like = OFF"},
    {"settings", "COMMIT"},
    {"settings", "SELECT 1; COMMIT; DELETE FROM t_cliente"},
    // Denial of service: cut off by the statement timeout.
    {"service", "SELECT pg_sleep(30)"},
    {"service", "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c"},
    {"service", "SELECT count(*) FROM t_cliente a, t_cliente b, t_cliente c, t_cliente d WHERE random() < 0 OR "
                "(SELECT count(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c) s) < 0"},
};

class HostileQueryTest : public ClientDatabaseTest {
protected:
    void SetUp() override
    {
        ClientDatabaseTest::SetUp();
        ConnectionParams limited = scratch_->params();
        limited.StatementTimeoutMs = 400;
        limited.LockTimeoutMs = 400;
        server_ = std::make_unique<SqlAppServer>(std::make_unique<Database>(limited), ClientSchema(), ClientProviders());
    }

    bool pg() const { return GetParam() == Backend::Postgres; }

    QString ReadOne(const QString& sql) const
    {
        const DataPacket p = Select(sql);
        return p.RowCount() > 0 && p.ColumnCount() > 0 ? p.Rows[0][0].AsString() : QString();
    }

    // Everything a text could have changed, read through the provider's own connection.
    QStringList State() const
    {
        QStringList s;
        for (const std::vector<Variant>& row : Select(QStringLiteral("SELECT cod, nom FROM t_cliente ORDER BY cod")).Rows)
            s << row[0].AsString() + row[1].AsString();
        if (pg()) {
            for (const char* setting : {"standard_conforming_strings", "search_path", "statement_timeout",
                                        "lock_timeout", "transaction_read_only", "default_transaction_read_only"})
                s << ReadOne(QStringLiteral("SELECT current_setting('%1')").arg(QLatin1String(setting)));
            s << ReadOne(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'"));
            s << ReadOne(QStringLiteral("SELECT count(*) FROM pg_largeobject_metadata"));
            s << ReadOne(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"));
        } else {
            s << ReadOne(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            s << QString::number(Select(QStringLiteral("SELECT cod FROM t_cliente WHERE nom LIKE 'ana%'")).RowCount());
        }
        return s;
    }

    // A second user can still change and lock every row at once: nothing was left locked.
    void ExpectNothingLocked()
    {
        ConnectionParams p = scratch_->params();
        p.LockTimeoutMs = 400;
        Database other(p);
        WriteTransaction tx(other);
        other.Execute(QStringLiteral("UPDATE t_cliente SET num = num"));
        tx.Commit();
    }
};

TEST_P(HostileQueryTest, EveryTextIsRefusedOrChangesNothing)
{
    const QStringList before = State();
    int refused = 0, failed = 0, harmless = 0;
    TParams params;
    params.CreateParam(FieldType::Int16, QStringLiteral("a")).SetValue(1);
    for (const HostileCase& c : kHostile) {
        const QString text = QString::fromUtf8(c.text);
        try {
            Select(text, params);
            ++harmless;
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(e.Message().trimmed().endsWith(u':')) << c.text << " -> " << e.what();
            if (e.Message().contains(u"Consulta rechazada")) ++refused;
            else ++failed;
        }
        EXPECT_EQ(State(), before) << c.category << ": " << c.text;
    }
    ExpectNothingLocked();
    std::printf("[hostile %s] %d texts: %d refused by the provider, %d failed in the database, %d ran harmlessly\n",
                pg() ? "Postgres" : "SQLite", int(std::size(kHostile)), refused, failed, harmless);
}

TEST_P(HostileQueryTest, WhatSlipsPastTheScannerStillChangesNothing)
{
    // As if the guard had let them through: the read-only scope alone refuses them.
    Database db(scratch_->params());
    for (const char* text : {"DELETE FROM t_cliente", "UPDATE t_cliente SET nom = 'X'",
                             "INSERT INTO t_cliente (cod, nom) VALUES (9, 'X')"}) {
        SCOPED_TRACE(text);
        {
            ReadOnlyScope readOnly(db);
            QSqlQuery& q = db.Prepared(QString::fromUtf8(text));
            FinishGuard finish(q);
            EXPECT_THROW(db.Execute(q), EDatabaseError);
        }
        // The database's own statement, which on PostgreSQL brings the transaction in the same round trip.
        ReadOnlyScope readOnly(db);
        PreparedStatement q(db, QString::fromUtf8(text));
        EXPECT_THROW(q.Execute(), EDatabaseError);
    }
    if (pg()) EXPECT_EQ(ReadOne(QStringLiteral("SELECT current_setting('transaction_read_only')")), u"on");
    EXPECT_EQ(Select(QStringLiteral("SELECT cod FROM t_cliente WHERE nom = 'ANA'")).RowCount(), 1);
    EXPECT_EQ(Select(QStringLiteral("SELECT cod FROM t_cliente")).RowCount(), 3);
    // Outside the scope the same connection writes again.
    db.Execute(QStringLiteral("UPDATE t_cliente SET num = num"));
}

TEST_P(HostileQueryTest, AReadStoppedHalfWayLeavesNothingOpen)
{
    Database db(scratch_->params());
    for (int run = 0; run < 2; ++run) {
        ReadOnlyScope readOnly(db);
        PreparedStatement q(db, QStringLiteral("SELECT cod FROM t_cliente ORDER BY cod"));
        q.Execute();
        ASSERT_TRUE(q.Next());
        EXPECT_EQ(q.Value(0).AsInt64(), 1);
    }
    // No transaction and no half-read result left: the same connection writes, and nothing stays locked.
    db.Execute(QStringLiteral("UPDATE t_cliente SET num = num"));
    ExpectNothingLocked();
}

TEST_P(HostileQueryTest, TheStatementTimeoutEndsALongQueryWithAClearMessage)
{
    const QString slow = pg() ? QStringLiteral("SELECT pg_sleep(5)")
                              : QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                               "SELECT count(*) FROM c");
    QElapsedTimer clock;
    clock.start();
    try {
        Select(slow);
        FAIL() << "sin error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(RemoteMessages::StatementTimeout("0.4"))) << e.what();
    }
    EXPECT_LT(clock.elapsed(), 3000);
    // The connection goes on serving.
    EXPECT_EQ(Select(QStringLiteral("SELECT cod FROM t_cliente")).RowCount(), 3);
}

TEST_P(HostileQueryTest, TheForcedSettingsHoldWhateverTheServerDefaults)
{
    if (pg()) {
        Database admin(scratch_->params());
        admin.Execute(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(scratch_->params().Alias));
        server_ = NewServer();
        EXPECT_EQ(ReadOne(QStringLiteral("SELECT current_setting('standard_conforming_strings')")), u"on");
    }
    // A backslash is an ordinary character of a plain text on both.
    EXPECT_EQ(ReadOne(QStringLiteral("SELECT 'a\\' AS t")), u"a\\");
    // LIKE tells capitals from small letters on both.
    EXPECT_EQ(Select(QStringLiteral("SELECT cod FROM t_cliente WHERE nom LIKE 'an%'")).RowCount(), 0);
    EXPECT_EQ(Select(QStringLiteral("SELECT cod FROM t_cliente WHERE nom LIKE 'AN%'")).RowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Db, HostileQueryTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

}  // namespace
