// Code-to-name functions: one request per non-Null code, restricted to the
// current company, the name returned as the database pads it.
#include "ModuleFixture.h"

#include <functional>

namespace {

using NameLookupTest = ModuleTest;

using NameFunction = QString (TDtmNmYelvo::*)(const Variant&);

// One row of the table: the member function to call, the provider whose request counter must move,
// the code passed and the name expected. The function's name is kept as text because a member
// pointer cannot be printed in a failure message.
struct NameCase {
    const char* function;
    NameFunction name;
    const char* provider;
    Variant code;
    QString expected;
};

// A null QString. Qt's == treats a null and an empty string as equal, so these tests do not tell
// the two apart.
const QString kNoName;

std::vector<NameCase> NameCases()
{
    // Code 0 is a real code with a stored name, so the functions must not treat it as "no code";
    // only Null skips the request. Code 777 exists, but under the other company, and so gives no
    // name here.
    return {
        {"NombreConcepto", &TDtmNmYelvo::NombreConcepto, "DtsPNmConce", 501, Padded("SALARIO BASICO", 40)},
        {"NombreConcepto", &TDtmNmYelvo::NombreConcepto, "DtsPNmConce", 0, Padded("CONCEPTO CERO", 40)},
        {"NombreConcepto", &TDtmNmYelvo::NombreConcepto, "DtsPNmConce", 777, kNoName},
        {"NombreConcepto", &TDtmNmYelvo::NombreConcepto, "DtsPNmConce", 999, kNoName},
        {"NombrePrototipo", &TDtmNmYelvo::NombrePrototipo, "DtsPNmTprot", 11, Padded("PROTOTIPO NOMINA", 40)},
        {"NombrePrototipo", &TDtmNmYelvo::NombrePrototipo, "DtsPNmTprot", 0, Padded("PROTOTIPO CERO", 40)},
        {"NombrePrototipo", &TDtmNmYelvo::NombrePrototipo, "DtsPNmTprot", 21, kNoName},
        {"NombreCentroCosto", &TDtmNmYelvo::NombreCentroCosto, "DtsPGnCCost", 101, Padded("CENTRO UNO", 90)},
        {"NombreCentroCosto", &TDtmNmYelvo::NombreCentroCosto, "DtsPGnCCost", 102, kNombreLargo},
        {"NombreCentroCosto", &TDtmNmYelvo::NombreCentroCosto, "DtsPGnCCost", 201, kNoName},
        {"NombreNivel", &TDtmNmYelvo::NombreNivel, "DtsPGnNivel", 2, Padded("NIVEL DOS", 40)},
        {"NombreNivel", &TDtmNmYelvo::NombreNivel, "DtsPGnNivel", 3, kNoName},  // cod_nive 1
        {"NombreNivel", &TDtmNmYelvo::NombreNivel, "DtsPGnNivel", 4, kNoName},  // another tree
        {"NombreNivel", &TDtmNmYelvo::NombreNivel, "DtsPGnNivel", 5, kNoName},  // another company
    };
}

TEST_P(NameLookupTest, EachCodeIsOneRequestForTheCurrentCompany)
{
    for (const NameCase& c : NameCases()) {
        SCOPED_TRACE(std::string(c.function) + " " + c.code.AsString().toStdString());
        // Counted as a difference, because the rows share one module and its counters keep
        // growing. Codes without a name must also cost one request: 777 gives an empty name and
        // still adds 1.
        const int before = Requests(c.provider);
        EXPECT_EQ(std::invoke(c.name, dtm, c.code), c.expected);
        EXPECT_EQ(Requests(c.provider), before + 1);
    }
}

TEST_P(NameLookupTest, NullSendsNoRequestAndLeavesTheDatasetAsItWas)
{
    // Loads the concept dataset with a known row first. If a Null call closed, emptied or reloaded
    // it, the last check would no longer find the name of 502.
    EXPECT_EQ(dtm->NombreConcepto(502), Padded("AUXILIO DE TRANSPORTE", 40));
    const int before = Requests();
    // Only the function of each row matters here; its code is replaced by Null.
    for (const NameCase& c : NameCases()) EXPECT_EQ(std::invoke(c.name, dtm, Variant()), QString()) << c.function;
    EXPECT_EQ(Requests(), before);
    EXPECT_EQ(dtm->QryNmConcenom_conc->AsString(), Padded("AUXILIO DE TRANSPORTE", 40));
}

TEST_P(NameLookupTest, NothingIsCached)
{
    EXPECT_EQ(dtm->NombreConcepto(501), Padded("SALARIO BASICO", 40));
    {
        // The change goes through a connection of its own, so the module gets no sign of it. The
        // block closes that connection before the next lookup.
        Database db(scratch_->params());
        db.Execute(QStringLiteral("UPDATE NM_CONCE SET NOM_CONC = 'SUELDO' WHERE COD_EMPR = 1 AND COD_CONC = 501"));
    }
    EXPECT_EQ(dtm->NombreConcepto(501), Padded("SUELDO", 40));
    // Nothing changed since the call before, yet this one must ask again: three calls, three
    // requests.
    EXPECT_EQ(dtm->NombreConcepto(501), Padded("SUELDO", 40));
    // An absolute count, unlike the differences elsewhere: it holds only while the fixture's
    // set-up looks up no concept.
    EXPECT_EQ(Requests("DtsPNmConce"), 3);
}

TEST_P(NameLookupTest, TheCompanyIsReadAtEachCall)
{
    EXPECT_EQ(dtm->NombreConcepto(777), QString());
    // The same module object must now find 777, so the company cannot be something it remembered
    // at creation or at the first call.
    app_->SetTag(kOtraEmpresa);
    EXPECT_EQ(dtm->NombreConcepto(777), Padded("CONCEPTO DE LA OTRA", 40));
}

// A billing line as NombrePrototipoOProvision reads it: from a dataset with
// TIP_PARA, or from one of benefit lines that says so by its Tag.
struct LineCase {
    const char* what;
    // Says whether the column exists at all, which is different from a column that holds Null.
    bool withTipPara;
    int tag;
    Variant tipPara, tipProc, codProt;
    const char* provider;  // null: no request
    QString expected;
};

// The provision lookup needs both type P and process C, compared by exact case. Code 11 exists as
// a provision and as a prototype, so the name alone shows which way was taken: P with C gives
// PROVISION PRIMA, P with N gives PROTOTIPO NOMINA. Tag 33 stands in for type P where the column
// is missing.
const LineCase kLines[] = {
    {"provision line", true, 0, u"P", u"C", 10, "DtsPNmBepro", Padded("PROVISION CESANTIAS", 40)},
    {"provision of type A", true, 0, u"P", u"C", 11, "DtsPNmBepro", Padded("PROVISION PRIMA", 40)},
    {"a prototype is no provision", true, 0, u"P", u"C", 12, "DtsPNmBepro", kNoName},
    {"provision of type X", true, 0, u"P", u"C", 13, "DtsPNmBepro", kNoName},
    {"benefits of the normal process", true, 0, u"P", u"N", 11, "DtsPNmTprot", Padded("PROTOTIPO NOMINA", 40)},
    {"administration in the closing process", true, 0, u"A", u"C", 11, "DtsPNmTprot", Padded("PROTOTIPO NOMINA", 40)},
    {"lower-case p is not benefits", true, 0, u"p", u"C", 11, "DtsPNmTprot", Padded("PROTOTIPO NOMINA", 40)},
    {"lower-case c is not closing", true, 0, u"P", u"c", 11, "DtsPNmTprot", Padded("PROTOTIPO NOMINA", 40)},
    {"tag 33 closing", false, 33, Variant(), u"C", 11, "DtsPNmBepro", Padded("PROVISION PRIMA", 40)},
    {"tag 33 normal", false, 33, Variant(), u"N", 11, "DtsPNmTprot", Padded("PROTOTIPO NOMINA", 40)},
    {"no tag, closing", false, 0, Variant(), u"C", 11, "DtsPNmTprot", Padded("PROTOTIPO NOMINA", 40)},
    {"null code", true, 0, u"P", u"C", Variant(), nullptr, kNoName},
    {"code above 16 bits", true, 0, u"A", u"N", 40000, "DtsPNmTprot", kNoName},
};

TEST_P(NameLookupTest, PrototypeOrProvisionOfABillingLine)
{
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.what);
        TMemDataSet lines;
        QList<TColumnDef> columns{{"TIP_PROC", FieldType::Text, 1}, {"COD_PROT", FieldType::Int32, 0}};
        std::vector<Variant> row{c.tipProc, c.codProt};
        if (c.withTipPara) {
            // Column and value must both go to the front, since values are matched to columns by
            // position.
            columns.prepend({"TIP_PARA", FieldType::Fixed, 1});
            row.insert(row.begin(), c.tipPara);
        }
        lines.LoadData(columns, {row});
        lines.SetTag(c.tag);
        lines.Open();
        // Both counters are watched, so a request to the wrong provider fails as well as a missing
        // one.
        const int bepro = Requests("DtsPNmBepro"), tprot = Requests("DtsPNmTprot");
        EXPECT_EQ(dtm->NombrePrototipoOProvision(&lines), c.expected);
        // A row without a provider gives an empty string, which equals neither name, so both
        // counters must stand still.
        const QString provider = c.provider ? QString::fromLatin1(c.provider) : QString();
        EXPECT_EQ(Requests("DtsPNmBepro") - bepro, provider == u"DtsPNmBepro" ? 1 : 0);
        EXPECT_EQ(Requests("DtsPNmTprot") - tprot, provider == u"DtsPNmTprot" ? 1 : 0);
    }
}

TEST_P(NameLookupTest, PrototypeOrProvisionReadsOnlyTheFieldsItNeeds)
{
    // Lines of another type, without TIP_PROC: named as prototypes.
    TMemDataSet admin;
    admin.LoadData({{"COD_PROT", FieldType::Int32, 0}}, {{11}});
    admin.Open();
    EXPECT_EQ(dtm->NombrePrototipoOProvision(&admin), Padded("PROTOTIPO NOMINA", 40));

    // Benefit lines need their process type.
    admin.SetTag(33);
    // With Tag 33 the same dataset counts as benefit lines, and the missing TIP_PROC now raises an
    // error instead of being taken for a normal process.
    EXPECT_THROW(dtm->NombrePrototipoOProvision(&admin), EDatabaseError);

    // Has the type but neither the process nor the code: a missing field must raise, not end in an
    // empty name.
    TMemDataSet noCode;
    noCode.LoadData({{"TIP_PARA", FieldType::Fixed, 1}}, {{u"P"}});
    noCode.Open();
    EXPECT_THROW(dtm->NombrePrototipoOProvision(&noCode), EDatabaseError);
}

// Tests written with TEST_P run only through an instantiation of their suite.
OV_BOTH_BACKENDS(NameLookupTest);

}  // namespace
