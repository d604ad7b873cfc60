// Remote connections: finding the server by its class name and opening its
// database, with errors that name both and never the password.
#include "ClientFixture.h"
#include "remote/RemoteMessages.h"
#include "remote/RemoteConnection.h"

namespace {

const QString kServerName = QStringLiteral("Pruebas.ClienteDmr");

// Ties the name to a function that builds a server with its own database connection from the
// parameters given. Several tests call this in one process, so registering the name again has to
// work.
void RegisterClientServer()
{
    AppServerRegistry::Register(kServerName, [](const ConnectionParams& params) -> std::unique_ptr<AppServer> {
        return std::make_unique<SqlAppServer>(std::make_unique<Database>(params), ClientSchema(), ClientProviders());
    });
}

// Opens a connection that is expected to fail and returns the error text. Other exception types
// pass through; an open that succeeds is recorded as a failure and gives an empty text.
std::string OpenError(RemoteConnection& c)
{
    try {
        c.Open();
    } catch (const EDatabaseError& e) {
        // A failed open must not leave the connection marked as connected.
        EXPECT_FALSE(c.Connected());
        return e.what();
    }
    ADD_FAILURE() << "la conexión abrió";
    return {};
}

using ConnectionTest = ClientDatabaseTest;

TEST_P(ConnectionTest, FindsTheServerByNameAndReachesItsProviders)
{
    RegisterClientServer();
    RemoteConnection c;
    // Written in lower case although registered in mixed case: the name is matched without regard
    // to case.
    c.SetServerName(QStringLiteral("pruebas.clientedmr"));
    // The registration gives no GUID, so the name has to be enough to find the server.
    c.SetServerGUID(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    c.SetConnection(scratch_->params());
    EXPECT_FALSE(c.Connected());
    // Asking for the server connects, as a dataset that opens does.
    const DataPacket p = c.Server().GetRecords(QStringLiteral("DtsPConsulta"), QStringLiteral("SELECT COD FROM T_CLIENTE"), {});
    EXPECT_TRUE(c.Connected());
    EXPECT_EQ(p.RowCount(), 3);
    c.Close();
    EXPECT_FALSE(c.Connected());
    // Opening again after Close reuses the name and parameters set above.
    c.SetConnected(true);
    EXPECT_TRUE(c.Connected());
}

TEST_P(ConnectionTest, AServerNotRegisteredIsNamed)
{
    RemoteConnection c;
    c.SetServerName(QStringLiteral("Nadie.NoExisteDmr"));
    c.SetConnection(scratch_->params());
    const std::string message = OpenError(c);
    EXPECT_NE(message.find(RemoteMessages::NoAppServer("Nadie.NoExisteDmr").toStdString()), std::string::npos) << message;
}

// The Postgres half needs the cluster named by OV_PG_CONN. The tests below are not parameterised
// and run once.
INSTANTIATE_TEST_SUITE_P(Db, ConnectionTest, testing::Values(Backend::SQLite, Backend::Postgres), BackendName);

TEST(Connection, AWrongPostgresPasswordIsRefusedWithoutShowingIt)
{
    RegisterClientServer();
    ConnectionParams params = PgClusterParams();
    // Kept so that the message can be checked for the real password as well as the wrong one.
    const QString right = params.Password;
    params.Password = QStringLiteral("clave-equivocada-7731");
    RemoteConnection c;
    c.SetServerName(kServerName);
    c.SetConnection(params);
    const std::string message = OpenError(c);
    EXPECT_NE(message.find("No se pudo conectar con el servidor de aplicaciones 'Pruebas.ClienteDmr'"), std::string::npos)
        << message;
    // The message carries the whole chain: the application server, then the database and its host,
    // then the database's own reason.
    EXPECT_NE(message.find("No se pudo abrir la base de datos '" + params.Alias.toStdString() + "' en el servidor '" +
                           params.Server.toStdString() + "'"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("password authentication failed"), std::string::npos) << message;
    EXPECT_EQ(message.find("clave-equivocada-7731"), std::string::npos) << message;
    // The message is not printed here, since on failure it would contain the real password. An
    // empty password would be found at position 0 and fail the check.
    EXPECT_EQ(message.find(right.toStdString()), std::string::npos);
}

TEST(Connection, ADatabaseThatCannotBeOpenedIsNamed)
{
    RegisterClientServer();
    RemoteConnection c;
    c.SetServerName(kServerName);
    // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
    c.SetConnection({QStringLiteral("sqlite"), QStringLiteral("/no/existe/esta/carpeta/datos.db"), {}, {}, {}});
    const std::string message = OpenError(c);
    EXPECT_NE(message.find("No se pudo abrir la base de datos '/no/existe/esta/carpeta/datos.db'"), std::string::npos)
        << message;

    // The same object is used again, so a failed open must not prevent new parameters from being
    // tried.
    c.SetConnection({QStringLiteral("oracle"), QStringLiteral("x"), {}, {}, {}});
    EXPECT_NE(OpenError(c).find(RemoteMessages::UnsupportedProtocol("oracle").toStdString()), std::string::npos);
}

}  // namespace
