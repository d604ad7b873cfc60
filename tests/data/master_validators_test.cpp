// Field rules of the master row: concept and prototype codes checked against
// the current company's catalogues at each assignment, the client's name taken
// from its cost centre, and the administration type shown as its description.
#include "ModuleFixture.h"

namespace {

using MasterValidatorTest = ModuleTest;

// Every concept and every prototype code of the master.
const char* const kConceptCodes[] = {
    "COD_PRES", "COD_CESA", "COD_INTE", "COD_PRIM", "COD_VACA", "COD_SENA", "COD_ICBF", "COD_CAJA",
    "COD_SALU", "COD_PENS", "COD_SECO", "COD_DOTA", "COD_OTRO", "COD_ADM1", "COD_ADM2", "COD_ADPR",
    "COD_ADMI", "COD_IIVA", "COD_TIMB", "COD_IICA", "COD_RIVA", "COD_RICA", "COD_RETE", "COD_ADM3",
    "COD_ADM4", "COD_ADM5", "COD_PRE2", "COD_PRE3", "COD_GAFI", "COD_REIM",
};
// Unlike the calculation's order, the order of these two lists has no meaning: each column is
// tested by itself and cleared before the next.
const char* const kPrototypeCodes[] = {
    "PRO_PRES", "PRO_ADM1", "PRO_ADM2", "PRO_IIVA", "PRO_TIMB", "PRO_IICA", "PRO_RIVA", "PRO_RICA", "PRO_RETE",
    "PRO_ADM3", "PRO_LIQU", "PRO_ADM4", "PRO_ADM5", "PRO_PRE2", "PRO_PRE3", "PRO_GAFI", "PRO_REIM",
};

// What a group of columns is checked with: the provider whose requests are counted, a code the
// current company has, one that only another company has, and the message of a refusal.
struct Catalogue {
    const char* provider;
    int valid, otherCompany;
    QString message;
};
const Catalogue kConcepts{"DtsPNmConce", 501, 777, QStringLiteral("Concepto No Existe en la Base de Datos")};
const Catalogue kPrototypes{"DtsPNmTprot", 11, 21, QStringLiteral("Prototipo No Existe en la Base de Datos")};

// Assigns the code and returns the message of the refusal. The text for an accepted code is not
// empty, so it cannot be mistaken for an error without a message.
QString RefusalOf(TField* f, int code)
{
    try {
        f->SetAsInteger(code);
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(aceptado)");
}

TEST_P(MasterValidatorTest, EveryCodeIsCheckedAgainstItsCatalogue)
{
    AppendMaster();
    // Lookups run by the form do not switch the master's checks off.
    dtm->gBoLupa = true;
    // The groups point to the catalogues instead of copying them, and one loop then covers all 47
    // columns.
    const std::pair<const Catalogue*, std::vector<const char*>> groups[] = {
        {&kConcepts, {std::begin(kConceptCodes), std::end(kConceptCodes)}},
        {&kPrototypes, {std::begin(kPrototypeCodes), std::end(kPrototypeCodes)}},
    };
    for (const auto& [cat, columns] : groups) {
        for (const char* column : columns) {
            SCOPED_TRACE(column);
            TField* f = Master(column);
            // Counted on the catalogue's own provider, because the same assignment also
            // recalculates the names through another one.
            int before = Requests(cat->provider);
            f->SetAsInteger(cat->valid);
            // The check; the calculation asks for the names in a statement of its own.
            EXPECT_EQ(Requests(cat->provider), before + 1);
            // A code that exists only in another company is refused with the same message as 9999,
            // which no company has.
            EXPECT_EQ(RefusalOf(f, cat->otherCompany), cat->message);
            EXPECT_EQ(RefusalOf(f, 9999), cat->message);
            EXPECT_EQ(f->AsInteger(), cat->valid) << "the refused value is not stored";
            EXPECT_EQ(dtm->QryNmYelvo->State(), TDataSetState::Insert);
            // The same code again is asked again.
            before = Requests(cat->provider);
            f->SetAsInteger(cat->valid);
            EXPECT_EQ(Requests(cat->provider), before + 1);
            // Clearing needs no request.
            before = Requests();
            // Here all requests are counted, not just the catalogue's. That works because each
            // column is cleared before the next one starts: no code is left in the row, so the
            // recalculation has nothing to ask either.
            f->Clear();
            EXPECT_TRUE(f->IsNull());
            EXPECT_EQ(Requests(), before);
        }
    }
}

TEST_P(MasterValidatorTest, ARefusalInEditKeepsTheRowInEdit)
{
    AppendMaster();
    // The row must be posted before it can be edited, so the required fields are filled and both
    // codes are valid ones.
    FillRequired();
    Master("COD_ADM5")->SetAsInteger(502);
    Master("PRO_ADM5")->SetAsInteger(12);
    dtm->QryNmYelvo->Post();
    dtm->QryNmYelvo->Edit();
    EXPECT_EQ(RefusalOf(Master("PRO_ADM5"), 21), kPrototypes.message);
    // Only Null counts as empty. 0 goes through the check and is accepted because it is found.
    EXPECT_EQ(RefusalOf(Master("COD_ADM5"), 0), QStringLiteral("(aceptado)")) << "0 is a concept like any other";
    EXPECT_EQ(Master("PRO_ADM5")->AsInteger(), 12);
    EXPECT_EQ(dtm->QryNmYelvo->State(), TDataSetState::Edit);
}

TEST_P(MasterValidatorTest, OtherCodesAreNotChecked)
{
    AppendMaster();
    const int before = Requests();
    // The invoice format is tested by the calculation of the names instead.
    for (const char* column : {"COD_GFAC", "DIA_VENC", "DIG_VERI"}) Master(column)->SetAsInteger(9999);
    Master("LIB_APOR")->SetAsString(QStringLiteral("Z"));
    EXPECT_EQ(Master("LIB_APOR")->AsString(), "Z");
    EXPECT_EQ(Requests(), before);
}

TEST_P(MasterValidatorTest, TheClientCodeNamesTheClientAtOnce)
{
    AppendMaster();
    TField* cod = Master("COD_CLIE");
    TField* nom = Master("NOM_CLIE");
    cod->SetAsInteger(101);
    // The name arrives at 90 characters, padding included, and NOM_CLIE holds 100, so nothing is
    // cut.
    EXPECT_EQ(nom->AsString(), Padded("CENTRO UNO", 90));
    cod->SetAsInteger(102);
    EXPECT_EQ(nom->AsString(), kNombreLargo) << "a 90-character name fits whole";
    cod->Clear();
    EXPECT_TRUE(cod->IsNull());
    EXPECT_EQ(nom->AsString(), kNombreLargo) << "clearing the code leaves the name";
    // An unknown code differs from a cleared one: it empties the name, so the previous client's
    // name cannot stay beside a new code.
    cod->SetAsInteger(201);
    EXPECT_EQ(cod->AsInteger(), 201) << "a code without a cost centre is not refused";
    EXPECT_EQ(nom->AsString(), QString());
    // One request for each of 101, 102 and 201; clearing the code sent none.
    EXPECT_EQ(Requests("DtsPGnCCost"), 3);
}

// A stored value and its text, used in both directions: one test stores `stored` and reads
// `shown`, the other types `shown` and expects `stored`.
struct TextCase {
    Variant stored;
    QString shown;
};

TEST_P(MasterValidatorTest, AdministrationTypeShowsItsDescription)
{
    const QString ns = QStringLiteral("NS: Nomina + Seguridad Social");
    const QString np = QStringLiteral("NP: Nomina + Seguridad Social + Prestaciones");
    // Letter case is ignored when the description is chosen, but the stored value keeps its own:
    // "np" shows the NP text and stays "np". Anything else shows nothing.
    const TextCase cases[] = {{u"NS", ns}, {u"np", np}, {u"nS", ns}, {u"NX", {}}, {u"N", {}}, {Variant(), {}}};
    AppendMaster();
    TField* f = Master("TIP_ADMF");
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.stored.AsString().toStdString());
        f->SetValue(c.stored);
        EXPECT_EQ(f->DisplayText(), c.shown);
        EXPECT_EQ(f->Text(), c.shown);
        EXPECT_EQ(f->Value(), c.stored) << "showing changes nothing";
    }
}

TEST_P(MasterValidatorTest, AdministrationTypeIsEnteredByItsDescription)
{
    // Only the first two characters count, in either case: "NPQ" gives NP and the full description
    // gives its code. "N" is too short and " NS" begins with a blank, so both store Null rather
    // than raise an error.
    const TextCase cases[] = {
        {u"NS", QStringLiteral("NS: Nomina + Seguridad Social")},
        {u"NP", QStringLiteral("NP: Nomina + Seguridad Social + Prestaciones")},
        {u"NP", QStringLiteral("np")},
        {u"NP", QStringLiteral("NPQ")},
        {u"NS", QStringLiteral("ns")},
        {Variant(), QStringLiteral("N")},
        {Variant(), QString()},
        {Variant(), QStringLiteral("XS")},
        {Variant(), QStringLiteral(" NS")},
    };
    AppendMaster();
    TField* f = Master("TIP_ADMF");
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Every case starts from NS, so a Null afterwards shows that the entry cleared the old
        // value instead of being ignored.
        f->SetAsString(QStringLiteral("NS"));
        // SetText takes the route of typed input, where a description is turned into its code,
        // while the line before sets the code directly.
        f->SetText(c.shown);
        EXPECT_EQ(f->Value(), c.stored);
    }
}

OV_BOTH_BACKENDS(MasterValidatorTest);

}  // namespace
