#pragma once
// The billing-parameter server on a demo database, reached as the module
// reaches it: through the suite's connection component, whose database comes
// from the context values. SQLite starts from a file that does not exist yet.
#include "classlib/Field.h"
#include "common/CountingAppServer.h"
#include "common/DemoDatabase.h"
#include "suite/ContextValues.h"
#include "suite/SClientDataSet.h"
#include "suite/SDCOMConnection.h"

inline const QString kServerGuid = QStringLiteral("{A42F8E3B-9FB1-4922-9AB5-BBE20D953239}");
inline const QString kCountingDemoServerName = QStringLiteral("Pruebas.ContadorNmYelvoDmr");

// Points the context values at a database, and clears them again.
inline void SetContext(const ConnectionParams& p, const QString& protocol)
{
    gStProtocolo = protocol;
    gStAliasCnx = p.Alias;
    gStParSrv = p.Server;
    gStParUsu = p.User;
    gStParPas = p.Password;
}

class DemoContextTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        scratch_ = NewDemoDatabase(GetParam());
        RegisterCountingServer(kCountingDemoServerName, QString::fromLatin1(kZNmYelvoDmrClassName), log_);
        // The embedded database is the default: no protocol named.
        SetContext(scratch_->params(), GetParam() == Backend::Postgres ? QStringLiteral("postgres") : QString());
    }
    void TearDown() override { SetContext({}, {}); }

    SDCOMConnection* NewConnection(const QString& serverName = QString::fromLatin1(kZNmYelvoDmrClassName))
    {
        auto* c = new SDCOMConnection(&owner_);
        c->SetName(QStringLiteral("DCOMCnction"));
        c->SetServerGUID(kServerGuid);
        c->SetServerName(serverName);
        return c;
    }

    // The concepts lookup of the data module, with its two 16-bit parameters
    // and its persistent fields.
    SClientDataSet* NewConceptLookup(TRemoteServer* connection)
    {
        auto* ds = new SClientDataSet(&owner_);
        ds->SetName(QStringLiteral("QryNmConce"));
        ds->SetProviderName(QStringLiteral("DtsPNmConce"));
        ds->SetSQL(StringList{"select cod_conc, nom_conc", "from nm_conce", "where cod_empr = :codempr",
                              "  and cod_conc = :codconc"});
        ds->Params().CreateParam(FieldType::Int16, QStringLiteral("codempr"));
        ds->Params().CreateParam(FieldType::Int16, QStringLiteral("codconc"));
        ds->SetRemoteServer(connection);
        const struct {
            const char* name;
            FieldType type;
            int size;
        } fields[] = {{"cod_conc", FieldType::Int16, 0}, {"nom_conc", FieldType::Fixed, 40}};
        for (const auto& def : fields) {
            auto* f = new TField(&owner_, def.type, def.size);
            f->SetName(QStringLiteral("QryNmConce") + QString::fromLatin1(def.name));
            f->SetFieldName(QString::fromLatin1(def.name));
            f->SetDataSet(ds);
        }
        return ds;
    }

    std::unique_ptr<ScratchDatabase> scratch_;
    std::shared_ptr<RequestLog> log_ = std::make_shared<RequestLog>();
    TComponent owner_;
};
