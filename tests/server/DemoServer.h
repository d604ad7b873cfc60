#pragma once
// The billing-parameter server on a demo database, on SQLite (made by the
// server's first run on a new file) and on PostgreSQL (made by the function
// that fills an empty database).
#include "common/DemoDatabase.h"
#include "remote/ParamMarkers.h"
#include "remote/RemoteConnection.h"

class DemoServerTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        scratch_ = NewDemoDatabase(GetParam());
        connection_.SetServerName(QString::fromLatin1(kZNmYelvoDmrClassName));
        connection_.SetConnection(scratch_->params());
        connection_.Open();
    }

    // The query lines as a client dataset sends them, with 16-bit parameters
    // bound by position.
    DataPacket Query(const QString& provider, const QStringList& lines, const std::vector<Variant>& values = {})
    {
        const QString text = lines.join(QStringLiteral("\r\n"));
        TParams params = ParamsFromText(text, FieldType::Int16);
        params.SetValues(values);
        return connection_.Server().GetRecords(provider, text, params);
    }

    DataPacket Temporal(const QString& text) { return Query(QStringLiteral("DtsPTemporal"), {text}); }
    // The column n of a one-row query.
    int Count(const QString& sql) { return Temporal(sql).Value(0, "n").AsInteger(); }

    std::unique_ptr<ScratchDatabase> scratch_;
    RemoteConnection connection_;
};
