#pragma once
// The data module on a small fixture database of two companies, reached as
// in the host: through the connection component of a root named FrmNmYelvo,
// which also holds the company dataset CdsGnEmpre. The server behind the
// connection counts the requests each provider receives, so the tests can
// show what is asked and that nothing is cached.
#include "remote/TestDatabases.h"

#include "classlib/Application.h"
#include "classlib/Field.h"
#include "classlib/MemDataSet.h"
#include "common/CountingAppServer.h"
#include "data/DNmYelvo.h"
#include "remote/ColumnValue.h"
#include "remote/RemoteServer.h"
#include "server/ZNmYelvoDmr.h"
#include "server/ZNmYelvoSchema.h"
#include "suite/DtmGnLibre.h"
#include "suite/SClientDataSet.h"

#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const Variant& v, std::ostream* os)
{
    *os << (v.IsNull() ? std::string("Null") : v.TypeName().toStdString() + " '" + v.AsString().toStdString() + "'");
}

inline constexpr int kEmpresa = 1;       // the current company
inline constexpr int kOtraEmpresa = 2;   // codes of its own, never valid in company 1

inline const QString kCountingServerName = QStringLiteral("Prueba.ZNmYelvoContador");

// Stands in for the main form: the two components the data module names.
class TFrmPrueba : public TComponent {
public:
    explicit TFrmPrueba(TComponent* owner) : TComponent(owner)
    {
        SetName(QStringLiteral("FrmNmYelvo"));
        DCOMCnction = new TRemoteServer(this);
        DCOMCnction->SetName(QStringLiteral("DCOMCnction"));
        DCOMCnction->SetServerName(kCountingServerName);
        DCOMCnction->SetConnection(connection);
        CdsGnEmpre = new TMemDataSet(this);
        CdsGnEmpre->SetName(QStringLiteral("CdsGnEmpre"));
        CdsGnEmpre->LoadData({{"COD_EMPR", FieldType::Int16, 0}, {"NOM_EMPR", FieldType::Text, 100}},
                             {{kEmpresa, QStringLiteral("EMPRESA DE SERVICIOS TEMPORALES UNO")},
                              {kOtraEmpresa, QStringLiteral("DOS")}});
        CdsGnEmpre->Open();
    }

    // Where the next root's connection points.
    static inline ConnectionParams connection;
    TRemoteServer* DCOMCnction;
    TMemDataSet* CdsGnEmpre;
};

// A catalogue name as a Fixed(size) column returns it.
inline QString Padded(const QString& name, int size) { return name.leftJustified(size, u' '); }
inline const QString kNombreLargo = QStringLiteral("CENTRO DE COSTO CON UN NOMBRE QUE LLEGA A NOVENTA CARACTERES ").leftJustified(89, u'X') + u'Z';

inline void Insert(Database& db, const QString& table, const QVector<QVector<Variant>>& rows)
{
    const TableDef& t = *ZNmYelvoSchema().FindTable(table);
    QStringList marks;
    for (int i = 0; i < t.Columns.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery& q = db.Prepared(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(u',')));
    for (const QVector<Variant>& row : rows) {
        for (int i = 0; i < row.size(); ++i) q.bindValue(i, ValueToDatabase(t.Columns[i].Type, t.Columns[i].Size, row[i]));
        db.Execute(q);
    }
    q.finish();
}

// The module's tables with a few rows that tell the cases apart.
inline void CreateFixture(Database& db)
{
    for (const QString& ddl : CreateTableSql(ZNmYelvoSchema(), db.Dialect())) db.Execute(ddl);
    Insert(db, "NM_CONCE", {{kEmpresa, 0, u"CONCEPTO CERO"}, {kEmpresa, 501, u"SALARIO BASICO"},
                            {kEmpresa, 502, u"AUXILIO DE TRANSPORTE"}, {kOtraEmpresa, 777, u"CONCEPTO DE LA OTRA"}});
    // 11 and 12 are prototypes; 11 is a provision as well, 12 is not; -25536
    // is what 40000 would become if it were cut to 16 bits.
    Insert(db, "NM_TPROT", {{kEmpresa, 0, u"PROTOTIPO CERO"}, {kEmpresa, 11, u"PROTOTIPO NOMINA"},
                            {kEmpresa, 12, u"PROTOTIPO PRIMA"}, {kEmpresa, -25536, u"PROTOTIPO RECORTADO"},
                            {kOtraEmpresa, 21, u"PROTOTIPO DE LA OTRA"}});
    Insert(db, "NM_BEPRO", {{kEmpresa, 10, u"PROVISION CESANTIAS", u"P"}, {kEmpresa, 11, u"PROVISION PRIMA", u"A"},
                            {kEmpresa, 13, u"PROVISION INACTIVA", u"X"}, {kOtraEmpresa, 10, u"PROVISION DE LA OTRA", u"P"}});
    Insert(db, "GN_CCOST", {{kEmpresa, 101, u"CENTRO UNO"}, {kEmpresa, 102, kNombreLargo},
                            {kOtraEmpresa, 201, u"CENTRO DE LA OTRA"}});
    Insert(db, "GN_NIVEL", {{kEmpresa, u"BI", 0, 2, u"NIVEL DOS"}, {kEmpresa, u"BI", 1, 3, u"NIVEL HIJO"},
                            {kEmpresa, u"XX", 0, 4, u"NIVEL DE OTRO ARBOL"}, {kOtraEmpresa, u"BI", 0, 5, u"NIVEL DE LA OTRA"}});
}

// The module's objects as a load creates them, on the fixture database of
// the backend the test runs on.
class ModuleTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        scratch_ = std::make_unique<ScratchDatabase>(GetParam());
        {
            Database db(scratch_->params());
            CreateFixture(db);
        }
        RegisterZNmYelvoDmr();
        RegisterCountingServer(kCountingServerName, QString::fromLatin1(kZNmYelvoDmrClassName), log_);
        TFrmPrueba::connection = scratch_->params();
        app_ = std::make_unique<TApplication>();
        app_->SetTag(kEmpresa);
        app_->CreateForm(DtmGnLibre);
        app_->CreateForm(DtmNmYelvo);
        if (withForm()) app_->CreateForm(form_);
        dtm = DtmNmYelvo;
    }

    void TearDown() override
    {
        delete form_;
        delete DtmNmYelvo;
        DtmNmYelvo = nullptr;
        delete DtmGnLibre;
        DtmGnLibre = nullptr;
        app_.reset();
    }

    // A test of the unbound state creates the root itself.
    virtual bool withForm() const { return true; }

    // Queries sent, to one provider or to any.
    int Requests(const char* provider) const
    {
        return log_->Count(RecordedRequest::Kind::GetRecords, QString::fromLatin1(provider));
    }
    int Requests() const { return log_->Count(); }

    TField* Master(const QString& column) const { return dtm->QryNmYelvo->FieldByName(column); }

    // The master open on its (empty) table with a new row.
    void AppendMaster()
    {
        dtm->QryNmYelvo->Open();
        dtm->QryNmYelvo->Append();
    }

    // Every required field of the master's current row filled.
    void FillRequired()
    {
        Master("ACT_USUA")->SetAsString("ADMIN");
        Master("ACT_HORA")->SetAsDateTime(QDateTime(QDate(2024, 5, 2), QTime(9, 30)));
        Master("ACT_ESTA")->SetAsString("A");
        Master("COD_EMPR")->SetAsInteger(kEmpresa);
        Master("COD_CLIE")->SetAsInteger(101);
        for (const char* flag : {"GRA_CONT", "AUT_RETE", "DES_PRE2", "DES_PRE3", "LIB_APOR", "TIP_ADMI"})
            Master(flag)->SetAsString("N");
    }

    std::unique_ptr<ScratchDatabase> scratch_;
    std::shared_ptr<RequestLog> log_ = std::make_shared<RequestLog>();
    std::unique_ptr<TApplication> app_;
    TFrmPrueba* form_ = nullptr;
    TDtmNmYelvo* dtm = nullptr;
};

#define OV_BOTH_BACKENDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Bases, Suite, testing::Values(Backend::SQLite, Backend::Postgres), BackendName)
