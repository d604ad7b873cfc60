#pragma once
// Client datasets on the small T_CLIENTE table (tests/remote), through a
// connection component to a counting front of the test server, on SQLite and
// PostgreSQL. server_ of the base fixture is another user's direct view.
#include "classlib/Field.h"
#include "common/CountingAppServer.h"
#include "remote/ClientDataSet.h"
#include "remote/ClientFixture.h"
#include "remote/RemoteServer.h"

inline const QString kClientServerName = QStringLiteral("Pruebas.ClienteDmr");
inline const QString kCountingServerName = QStringLiteral("Pruebas.ContadorClienteDmr");

class ClientDataSetTest : public ClientDatabaseTest {
protected:
    void SetUp() override
    {
        ClientDatabaseTest::SetUp();
        AppServerRegistry::Register(kClientServerName, [](const ConnectionParams& params) -> std::unique_ptr<AppServer> {
            return std::make_unique<SqlAppServer>(std::make_unique<Database>(params), ClientSchema(), ClientProviders());
        });
        RegisterCountingServer(kCountingServerName, kClientServerName, log_);
        connection_ = NewConnection();
    }

    // A connection component of its own: another user when it is not connection_.
    TRemoteServer* NewConnection()
    {
        auto* c = new TRemoteServer(&owner_);
        c->SetServerName(kCountingServerName);
        c->SetConnection(scratch_->params());
        return c;
    }

    TClientDataSet* NewDataSet(const QString& commandText, const QString& provider = QStringLiteral("DtsPCliente"),
                               TRemoteServer* connection = nullptr)
    {
        auto* ds = new TClientDataSet(&owner_);
        ds->SetName(QStringLiteral("CdsCliente"));
        ds->SetProviderName(provider);
        ds->SetCommandText(commandText);
        ds->SetRemoteServer(connection ? connection : connection_);
        return ds;
    }

    TField* AddField(TClientDataSet* ds, const QString& name, FieldType type, int size = 0)
    {
        auto* f = new TField(&owner_, type, size);
        f->SetFieldName(name);
        f->SetDataSet(ds);
        return f;
    }

    // The whole table by key, for dataset tests that edit it.
    TClientDataSet* OpenClients(TRemoteServer* connection = nullptr)
    {
        TClientDataSet* ds = NewDataSet(QStringLiteral("SELECT * FROM T_CLIENTE ORDER BY COD"), QStringLiteral("DtsPCliente"),
                                        connection);
        ds->Open();
        return ds;
    }

    // The stored row of a key, as another user reads it.
    Variant Stored(int cod, const char* column) const
    {
        TParams p;
        p.CreateParam(FieldType::Int16, QStringLiteral("COD")).SetValue(cod);
        const DataPacket packet = Select(QStringLiteral("SELECT * FROM T_CLIENTE WHERE COD = :COD"), p);
        return packet.RowCount() == 1 ? packet.Value(0, QString::fromLatin1(column)) : Variant();
    }

    std::shared_ptr<RequestLog> log_ = std::make_shared<RequestLog>();
    TComponent owner_;  // freed before the database goes
    TRemoteServer* connection_ = nullptr;
};

// The message of the EDatabaseError that `run` raises; a failure when it raises none.
template <class F> std::string DatabaseError(F&& run)
{
    try {
        run();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no se produjo ningún EDatabaseError";
    return {};
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
