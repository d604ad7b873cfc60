// Demo catalogues of the two fictional companies.
#include "DemoData.h"

namespace {

// Turns constant lists into the catalogue tables of the demo data. Lists of codes and names go
// through perCompany, while DemoCatalogs flattens the wider ones in its own loops. In a list
// nested by company, the outer position plus one is the company code, so the order of those
// entries matters. The demo clients refer to these codes as plain numbers, and DemoCostCentreName
// gives them their names from the same list that fills the cost-centre table.
struct Named {
    int code;
    const char* name;
};

// One table's rows for both companies from a (code, name) list per company.
DemoTable perCompany(const QString& table, const QStringList& columns, const QVector<QVector<Named>>& byCompany)
{
    // The three columns must be company, code and name, in that order. The second list's first
    // cost centre becomes {2, 1, "GERENCIA GENERAL"}.
    DemoTable t{table, columns, {}};
    for (int e = 0; e < int(byCompany.size()); ++e)
        for (const Named& n : byCompany[e]) t.Rows.append({e + 1, n.code, QString::fromUtf8(n.name)});
    return t;
}

// Both companies use this one list. The demo clients name many of these codes directly, such as
// 505 in the benefit breakdown and 700 for IVA, so renumbering here must be carried over there.
const QVector<Named> kConcepts = {
    {1, "SUELDO BÁSICO"},
    {2, "HORAS EXTRAS DIURNAS"},
    {3, "RECARGO NOCTURNO"},
    {4, "AUXILIO DE TRANSPORTE"},
    {5, "BONIFICACIÓN POR PRODUCTIVIDAD"},
    {6, "COMISIONES POR VENTAS"},
    {500, "PRESTACIONES SOCIALES"},
    {501, "CESANTÍAS"},
    {502, "INTERESES SOBRE CESANTÍAS"},
    {503, "PRIMA DE SERVICIOS"},
    {504, "VACACIONES"},
    {505, "APORTES SENA"},
    {506, "APORTES ICBF"},
    {507, "CAJA DE COMPENSACIÓN FAMILIAR"},
    {508, "APORTES A SALUD"},
    {509, "APORTES A PENSIÓN"},
    {510, "SEGURO COLECTIVO DE VIDA"},
    {511, "RIESGOS LABORALES"},
    {512, "OTROS APORTES"},
    {513, "DOTACIÓN Y CALZADO DE LABOR"},
    {520, "PRESTACIONES SOCIALES SEGUNDO GRUPO"},
    {521, "PRESTACIONES SOCIALES TERCER GRUPO"},
    {600, "ADMINISTRACIÓN DE PERSONAL"},
    {601, "ADMINISTRACIÓN SOBRE NÓMINA"},
    {602, "ADMINISTRACIÓN SOBRE PRESTACIONES"},
    {603, "ADMINISTRACIÓN SOBRE SEGURIDAD SOCIAL"},
    {604, "ADMINISTRACIÓN SOBRE OTROS CONCEPTOS"},
    {605, "VALOR FIJO DE ADMINISTRACIÓN"},
    {606, "ADMINISTRACIÓN SOBRE RIESGOS LABORALES"},
    {700, "IVA SOBRE ADMINISTRACIÓN"},
    {701, "IMPUESTO DE TIMBRE"},
    {702, "IMPUESTO DE INDUSTRIA Y COMERCIO"},
    {710, "RETENCIÓN DE IVA"},
    {711, "RETENCIÓN DE ICA"},
    {712, "RETENCIÓN EN LA FUENTE"},
    {713, "RETENCIÓN DE ICA POR MIL"},
    {720, "GASTOS FINANCIEROS"},
};

// The demo clients use 10 to 14 as the prototypes of their charges and of the settlement support.
const QVector<Named> kPrototypes = {
    {1, "NÓMINA QUINCENAL"},
    {2, "NÓMINA MENSUAL"},
    {3, "LIQUIDACIÓN DEFINITIVA DE CONTRATO"},
    {4, "PRIMA DE SERVICIOS SEMESTRAL"},
    {5, "VACACIONES DISFRUTADAS"},
    {6, "CESANTÍAS ANUALES"},
    {10, "FACTURACIÓN DE ADMINISTRACIÓN"},
    {11, "FACTURACIÓN DE PRESTACIONES"},
    {12, "FACTURACIÓN DE IMPUESTOS"},
    {13, "SOPORTE DE LIQUIDACIÓN"},
    {14, "FACTURACIÓN DE GASTOS FINANCIEROS"},
};

// Cost centres: those from 101 (and 201) on are the clients' own.
const QVector<QVector<Named>> kCostCentres = {
    {{1, "GERENCIA GENERAL"},
     {2, "DEPARTAMENTO DE NÓMINA"},
     {3, "ÁREA COMERCIAL"},
     {101, "CONFECCIONES LA ESPERANZA S.A."},
     {102, "DISTRIBUIDORA AGRÍCOLA DEL PACÍFICO LTDA."},
     {103, "CLÍNICA SANTA LUCÍA DE OCCIDENTE S.A.S."},
     {104, "TRANSPORTES RÁPIDO CORDILLERA S.A."},
     {105, "COMERCIALIZADORA EL TRÉBOL S.A.S."},
     {106, "INDUSTRIAS METÁLICAS SAN ROQUE LTDA."},
     {107, "HOTEL MIRADOR DE LOS ANDES S.A."},
     {108, "PANIFICADORA LA ESPIGA DORADA S.A.S."},
     {109, "CONSTRUCTORA HORIZONTE VERDE S.A."},
     {110, "LABORATORIOS FARMACÉUTICOS AURORA S.A."},
     {111, "SUPERMERCADOS LA CANASTA FAMILIAR S.A.S."},
     {112, "EDITORIAL PLUMA Y PAPEL LTDA."},
     {113, "CENTRO EDUCATIVO NUEVO AMANECER"},
     {114, "ASOCIACIÓN DE PRODUCTORES LECHEROS DEL VALLE DEL CAUCA Y EL EJE CAFETERO - SEDE PRINCIPAL."},
     {115, "SEGURIDAD PRIVADA CENTINELA LTDA."},
     {116, "FLORES DE LA SABANA S.A.S."}},
    {{1, "GERENCIA GENERAL"},
     {201, "MINERA CERRO AZUL S.A."},
     {202, "ALMACENES EL PROGRESO S.A.S."},
     {203, "AGROINDUSTRIAL LOS SAMANES LTDA."},
     {204, "CONTACTO TOTAL SERVICIOS TELEFÓNICOS S.A.S."},
     {205, "RESTAURANTES SABOR CRIOLLO S.A."},
     {206, "TEXTILES DEL NORTE S.A."}},
};

// Provision codes overlap prototype codes: 1 is PROVISIÓN DE CESANTÍAS here but NÓMINA QUINCENAL
// among the prototypes, so a number means nothing without its catalogue.
struct Provision {
    int code;
    const char* name;
    const char* kind;  // IND_PROV: 'P' benefits, 'A' contributions, others not billed
};

// The last two entries have kinds other than P and A, so a selection on those two kinds has rows
// to leave out.
const QVector<Provision> kProvisions = {
    {1, "PROVISIÓN DE CESANTÍAS", "P"},
    {2, "PROVISIÓN INTERESES DE CESANTÍAS", "P"},
    {3, "PROVISIÓN PRIMA DE SERVICIOS", "P"},
    {4, "PROVISIÓN DE VACACIONES", "P"},
    {10, "APORTE PATRONAL A SALUD", "A"},
    {11, "APORTE PATRONAL A PENSIÓN", "A"},
    {12, "APORTE A RIESGOS LABORALES", "A"},
    {20, "PROVISIÓN DE INDEMNIZACIONES", "O"},
    {21, "PROVISIÓN BONIFICACIÓN ANUAL", "N"},
};

// A number is not unique by itself: in the first company, 1 is REGIONAL OCCIDENTE in tree BI and
// CENTROS DE COSTO CONTABLES in tree CO. Tree, depth and number together tell the rows of a
// company apart.
struct Level {
    const char* tree;
    int depth;
    int number;
    const char* name;
};

// Both companies need BI levels 1 and 2, because clients invoiced by level point to one of them.
const QVector<QVector<Level>> kLevels = {
    {{"BI", 0, 1, "REGIONAL OCCIDENTE"},
     {"BI", 0, 2, "REGIONAL CENTRO"},
     {"BI", 0, 3, "REGIONAL EJE CAFETERO"},
     {"BI", 1, 11, "ZONA CALI"},
     {"BI", 1, 12, "ZONA PALMIRA"},
     {"BI", 1, 21, "ZONA BOGOTÁ"},
     {"CO", 0, 1, "CENTROS DE COSTO CONTABLES"},
     {"CO", 0, 4, "GASTOS DE ADMINISTRACIÓN"}},
    {{"BI", 0, 1, "REGIONAL NORTE"},
     {"BI", 0, 2, "REGIONAL CARIBE"},
     {"BI", 1, 11, "ZONA BARRANQUILLA"},
     {"CO", 0, 1, "CENTROS DE COSTO CONTABLES"}},
};

// The demo clients spread themselves over three formats in the first company and two in the
// second; a shorter list would leave some of them with a code that does not exist.
const QVector<QVector<Named>> kFormats = {
    {{1, "FACTURA DE SERVICIOS TEMPORALES"},
     {2, "FACTURA DE ADMINISTRACIÓN DE NÓMINA"},
     {3, "FACTURA CONSOLIDADA POR CENTRO DE COSTO"}},
    {{1, "FACTURA DE SERVICIOS"}, {2, "FACTURA ELECTRÓNICA DE VENTA"}},
};

// The current number lies within first and last, both included: sequence 3 of the first company
// stands at 1000, its first number.
struct Numbering {
    int sequence;
    const char* prefix;
    int first, last, current;
};

// Sequences 1 and 2 must exist in both companies, as each client takes one of them.
const QVector<QVector<Numbering>> kNumbering = {
    {{1, "STV", 1, 50000, 1248}, {2, "STVE", 1, 99999, 356}, {3, "CONT", 1000, 1999, 1000}},
    {{1, "GHA", 1, 20000, 874}, {2, "GHAE", 1, 50000, 12}},
};

}  // namespace

// Rows are matched to columns by position alone, so a column added to a list needs a value at the
// same place in each of its rows.
QVector<DemoTable> DemoCatalogs()
{
    QVector<DemoTable> out;
    out.append({"GN_EMPRE",
                {"COD_EMPR", "INI_EMPR", "NOM_EMPR", "NIT_EMPR", "PAI_EMPR"},
                {{1, QStringLiteral("STV"), QStringLiteral("SERVICIOS TEMPORALES DEL VALLE S.A.S."), 900123456.0, 1},
                 {2, QStringLiteral("GHA"), QStringLiteral("GESTIÓN HUMANA ANDINA LTDA."), 830045678.0, 1}}});
    // ADMIN works in both companies, MGOMEZ only in the first.
    out.append({"GN_UEMPR", {"COD_USUA", "COD_EMPR"}, {{QStringLiteral("ADMIN"), 1}, {QStringLiteral("ADMIN"), 2}, {QStringLiteral("MGOMEZ"), 1}}});
    out.append(perCompany("GN_CCOST", {"COD_EMPR", "COD_CCOS", "NOM_CCOS"}, kCostCentres));
    // Passing the list twice gives both companies equal rows: 37 concepts become 74.
    out.append(perCompany("NM_CONCE", {"COD_EMPR", "COD_CONC", "NOM_CONC"}, {kConcepts, kConcepts}));
    out.append(perCompany("NM_TPROT", {"COD_EMPR", "COD_PROT", "NOM_PROT"}, {kPrototypes, kPrototypes}));
    out.append(perCompany("NM_FAFOR", {"COD_EMPR", "COD_FORM", "NOM_FORM"}, kFormats));

    DemoTable provisions{"NM_BEPRO", {"COD_EMPR", "COD_PROV", "NOM_PROV", "IND_PROV"}, {}};
    // Here e is the company code itself; in the two loops further down it is an index, and one is
    // added.
    for (int e = 1; e <= 2; ++e)
        for (const Provision& p : kProvisions)
            provisions.Rows.append({e, p.code, QString::fromUtf8(p.name), QString::fromLatin1(p.kind)});
    out.append(provisions);

    DemoTable levels{"GN_NIVEL", {"COD_EMPR", "IDE_ARBO", "COD_NIVE", "NUM_NIVE", "NOM_NIVE"}, {}};
    // Tree names are plain ASCII, so Latin-1 reads them correctly. The level names have accents
    // stored as UTF-8, and reading those as Latin-1 would split each accented letter in two.
    for (int e = 0; e < int(kLevels.size()); ++e)
        for (const Level& l : kLevels[e])
            levels.Rows.append({e + 1, QString::fromLatin1(l.tree), l.depth, l.number, QString::fromUtf8(l.name)});
    out.append(levels);

    DemoTable numbering{"NM_FANUM", {"COD_EMPR", "RMT_FANU", "NUM_PREF", "NUM_INIC", "NUM_FINA", "NUM_ACTU"}, {}};
    for (int e = 0; e < int(kNumbering.size()); ++e)
        for (const Numbering& n : kNumbering[e])
            numbering.Rows.append({e + 1, n.sequence, QString::fromLatin1(n.prefix), n.first, n.last, n.current});
    out.append(numbering);
    return out;
}

// The client names are the cost centres' own (the client code is a cost-centre code).
QString DemoCostCentreName(int company, int code)
{
    // value() gives an empty list for a company out of range, so an unknown company ends like an
    // unknown code, with an empty string. (2, 201) gives "MINERA CERRO AZUL S.A.", (3, 201)
    // nothing.
    for (const Named& n : kCostCentres.value(company - 1))
        if (n.code == code) return QString::fromUtf8(n.name);
    return {};
}
