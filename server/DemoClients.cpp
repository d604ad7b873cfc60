// Demo clients with their billing parameters and parameter lines.
#include "DemoData.h"
#include "ZNmYelvoSchema.h"

#include <QHash>

namespace {

// Expands a short list of clients into full billing rows and their parameter lines. DemoClients
// walks kClients; clientValues turns each seed and its position into a map from column to value,
// which is then laid out in the schema's column order. In the same pass the client receives its
// own copy of the lines in kLineGroups. Variety comes from remainders of the position, not from
// chance, so each run gives the same rows. Concept, prototype, format and numbering codes must
// exist in the demo catalogues.
Variant txt(const char* s) { return Variant(QString::fromUtf8(s)); }

// Holds what cannot be derived from the position. The name is absent because it is looked up by
// company and code; a code without a cost centre would give an empty name.
struct ClientSeed {
    int company;
    int code;  // a cost centre of the company
    const char* nit;
    // Given with the seed; nothing here computes it from nit.
    int checkDigit;
    const char* legalRep;
    const char* manager;
    const char* address;
    const char* phone;
    const char* email;
    const char* activity;
    const char* seller;
};

// Order matters, since a client's position decides its flags, rates and dates. Company 1 has
// positions 0 to 14 and company 2 has 15 to 20. A client added at the end leaves the others as
// they are; one inserted earlier changes the values of those after it.
const QVector<ClientSeed> kClients = {
    {1, 101, "890301245", 7, "MARTHA LUCÍA ORTIZ RENGIFO", "JORGE ENRIQUE SALAZAR PAZ", "CALLE 15 # 23-45 ACOPI YUMBO",
     "602 6654321", "nomina@laesperanza.example.co", "CONFECCIÓN DE PRENDAS", "CAROLINA MEJÍA"},
    {1, 102, "805012987", 3, "RAÚL ANTONIO CAICEDO LOZANO", "DIANA PATRICIA VÉLEZ", "CARRERA 1 # 45-120 BUENAVENTURA",
     "602 2418877", "facturas@agropacifico.example.co", "COMERCIO AL POR MAYOR", "CAROLINA MEJÍA"},
    {1, 103, "900456789", 1, "ANDRÉS FELIPE GUZMÁN ARIAS", "LUZ ESTELLA MORENO", "AVENIDA 6 NORTE # 28-10 CALI",
     "602 4856000", "talento@santalucia.example.co", "SERVICIOS DE SALUD", "HERNÁN BOLAÑOS"},
    {1, 104, "890987654", 5, "GUSTAVO ADOLFO PEÑA RÍOS", "SANDRA MILENA TORRES", "KILÓMETRO 3 VÍA PALMIRA",
     "602 2756543", "contabilidad@rapidocordillera.example.co", "TRANSPORTE DE CARGA", "HERNÁN BOLAÑOS"},
    {1, 105, "901234567", 8, "CLAUDIA MARCELA RUIZ", "FERNANDO LÓPEZ CARDONA", "CALLE 5 # 66-32 CALI", "602 5130098",
     "pagos@eltrebol.example.co", "COMERCIO AL POR MENOR", "CAROLINA MEJÍA"},
    {1, 106, "800765432", 2, "JAIME ALBERTO RESTREPO", "MÓNICA ANDREA GIRALDO", "CARRERA 34 # 12-50 ACOPI", "602 6909090",
     "rrhh@sanroque.example.co", "ESTRUCTURAS METÁLICAS", "JULIÁN ARANGO"},
    {1, 107, "891300111", 4, "PATRICIA ELENA DUQUE", "RICARDO ANDRÉS MUÑOZ", "VÍA AL MAR KILÓMETRO 18", "602 3391122",
     "gerencia@miradorandes.example.co", "HOTELERÍA", "JULIÁN ARANGO"},
    {1, 108, "900112233", 6, "LUIS EDUARDO CASTAÑO", "ÁNGELA MARÍA PARRA", "CALLE 44 # 8-15 CALI", "602 4470011",
     "nomina@espigadorada.example.co", "PANADERÍA INDUSTRIAL", "CAROLINA MEJÍA"},
    {1, 109, "890333444", 0, "CARLOS HERNÁN OSPINA", "BEATRIZ ELENA ZAPATA", "AVENIDA PASOANCHO # 70-25", "602 3315566",
     "obra@horizonteverde.example.co", "CONSTRUCCIÓN DE EDIFICIOS", "HERNÁN BOLAÑOS"},
    {1, 110, "805666777", 9, "ISABEL CRISTINA NARVÁEZ", "DIEGO ALEJANDRO ROJAS", "CALLE 10 # 32-60 YUMBO", "602 6658899",
     "personal@labaurora.example.co", "INDUSTRIA FARMACÉUTICA", "JULIÁN ARANGO"},
    {1, 111, "900888999", 2, "ALBERTO JOSÉ MOSQUERA", "CATALINA HURTADO", "CARRERA 100 # 16-20 CALI", "602 3302211",
     "proveedores@canastafamiliar.example.co", "SUPERMERCADOS", "CAROLINA MEJÍA"},
    {1, 112, "890121314", 3, "ELENA SOFÍA VALENCIA", "MAURICIO GÓMEZ ARBELÁEZ", "CALLE 25 NORTE # 5-40 CALI",
     "602 6610203", "administracion@plumaypapel.example.co", "EDICIÓN DE LIBROS", "HERNÁN BOLAÑOS"},
    {1, 113, "805151617", 1, "HERMANA ROSA DELIA PINO", "OSCAR IVÁN CÁRDENAS", "CARRERA 8 # 3-12 JAMUNDÍ", "602 5924433",
     "secretaria@nuevoamanecer.example.co", "EDUCACIÓN BÁSICA", "JULIÁN ARANGO"},
    {1, 114, "891181920", 5, "ROBERTO CARLOS AGUIRRE", "NATALIA ANDREA SERNA", "KILÓMETRO 7 VÍA CERRITO", "602 2567788",
     "asociados@lecherosvalle.example.co", "PRODUCCIÓN DE LECHE", "CAROLINA MEJÍA"},
    {1, 115, "900212223", 7, "GERMÁN DARÍO TRUJILLO", "ADRIANA LUCÍA BECERRA", "CALLE 9 # 50-18 CALI", "602 5587744",
     "operaciones@centinela.example.co", "VIGILANCIA PRIVADA", "HERNÁN BOLAÑOS"},
    {2, 201, "830242526", 4, "FRANCISCO JAVIER ROMERO", "LILIANA MARCELA PÉREZ", "VEREDA EL ALTO, SOGAMOSO", "608 7701122",
     "nomina@cerroazul.example.co", "EXTRACCIÓN DE CARBÓN", "PEDRO NEL CASTRO"},
    {2, 202, "860272829", 6, "MARÍA TERESA GALINDO", "JUAN CARLOS BARRERA", "CARRERA 15 # 80-33 BOGOTÁ", "601 6183344",
     "cuentas@elprogreso.example.co", "COMERCIO AL POR MENOR", "PEDRO NEL CASTRO"},
    {2, 203, "800303132", 8, "ÉDGAR MAURICIO LINARES", "ROCÍO DEL PILAR AMAYA", "FINCA LOS SAMANES, VILLAVICENCIO",
     "608 6625566", "admon@lossamanes.example.co", "CULTIVO DE PALMA", "ANA MILENA RUIZ"},
    {2, 204, "901333435", 0, "SEBASTIÁN CAMILO ACOSTA", "PAOLA ANDREA RINCÓN", "CALLE 72 # 10-07 BOGOTÁ", "601 7457788",
     "talento@contactototal.example.co", "CENTROS DE LLAMADAS", "ANA MILENA RUIZ"},
    {2, 205, "830363738", 2, "GLORIA INÉS BUITRAGO", "HUGO ARMANDO SIERRA", "CARRERA 7 # 45-21 BOGOTÁ", "601 2879900",
     "nomina@saborcriollo.example.co", "RESTAURANTES", "PEDRO NEL CASTRO"},
    {2, 206, "890394041", 1, "ÁLVARO ENRIQUE CUÉLLAR", "XIMENA ROCÍO DÍAZ", "AUTOPISTA NORTE # 120-45 BOGOTÁ",
     "601 6791234", "personal@textilesnorte.example.co", "HILATURA Y TEJEDURÍA", "ANA MILENA RUIZ"},
};

// The benefit breakdown of clients that break benefits down: percentage and
// concept per item, in the order of the breakdown check.
struct Item {
    // Both names become keys of the value map and must match schema columns exactly: a key that is
    // no column is dropped without an error when the row is built.
    const char* percentColumn;
    const char* conceptColumn;
    double percent;
    int conceptCode;
};

const QVector<Item> kBreakdown = {
    {"POR_SENA", "COD_SENA", 2.0, 505},  {"POR_ICBF", "COD_ICBF", 3.0, 506},  {"POR_CAJA", "COD_CAJA", 4.0, 507},
    {"POR_CESA", "COD_CESA", 8.33, 501}, {"POR_INTE", "COD_INTE", 1.0, 502},  {"POR_PRIM", "COD_PRIM", 8.33, 503},
    {"POR_SALU", "COD_SALU", 8.5, 508},  {"POR_PENS", "COD_PENS", 12.0, 509}, {"POR_ADPR", "COD_ADPR", 0.522, 511},
    {"POR_VACA", "COD_VACA", 4.17, 504}, {"POR_SECO", "COD_SECO", 0.3, 510},  {"POR_OTRO", "COD_OTRO", 0.25, 512},
};

// Lines of one parameter type and process: prototype (a provision code on
// benefit lines of the closing process), concept, value type and value.
struct Line {
    // Its meaning depends on the group: 1 under P and C is the provision PROVISIÓN DE CESANTÍAS,
    // while 11 under P and N is the prototype FACTURACIÓN DE PRESTACIONES.
    int prototype;
    int conceptCode;
    // Also decides whether the value varies: DemoClients adds an amount to V lines and copies the
    // others unchanged.
    const char* valueType;
    double value;
};

// Type and process together name one numbered sequence. Order numbers restart in each group, so a
// second group with the same pair would repeat them.
struct LineGroup {
    const char* type;     // TIP_PARA
    const char* process;  // TIP_PROC
    QVector<Line> lines;
};

// These 14 lines are repeated for each of the 21 clients, which gives 294 rows.
const QVector<LineGroup> kLineGroups = {
    {"P", "N", {{11, 501, "P", 8.33}, {11, 503, "P", 8.33}, {11, 504, "P", 4.17}}},
    {"P", "C", {{1, 501, "P", 100}, {3, 503, "P", 100}, {4, 504, "P", 50}}},
    {"A", "N", {{10, 601, "P", 10}, {10, 605, "V", 150000}}},
    {"A", "C", {{10, 602, "P", 5}}},
    {"I", "N", {{12, 700, "P", 19}, {12, 702, "M", 9.66}}},
    {"I", "C", {{12, 712, "P", 2.5}}},
    {"G", "N", {{14, 720, "M", 4}}},
    {"G", "C", {{14, 720, "A", 1.5}}},
};

const char* yesNo(bool b) { return b ? "S" : "N"; }

// i is the client's position in kClients. The remainders use different divisors, so the options
// fall in different combinations from client to client. A column left out of the map is not an
// error: DemoClients fills it with a default Variant, which is how optional blocks stay empty.
QHash<QString, Variant> clientValues(const ClientSeed& c, int i)
{
    QHash<QString, Variant> v;
    // Each client is one day and 611 seconds later than the one before: position 1 gets 16 January
    // 08:40:11. The last, position 20, gets 11:53:40, so the time does not wrap past midnight.
    const QDateTime stamp(QDate(2024, 1, 15).addDays(i), QTime(8, 30).addSecs(i * 611));
    v["ACT_USUA"] = txt(i % 4 == 3 ? "MGOMEZ" : "ADMIN");
    v["ACT_HORA"] = stamp;
    v["ACT_ESTA"] = txt(i % 5 == 4 ? "M" : "A");
    v["COD_EMPR"] = c.company;
    v["COD_CLIE"] = c.code;
    v["NOM_CLIE"] = DemoCostCentreName(c.company, c.code);
    v["NIT_CLIE"] = txt(c.nit);
    v["DIG_VERI"] = c.checkDigit;
    v["REP_LEGA"] = txt(c.legalRep);
    v["GER_ENTE"] = txt(c.manager);
    v["DIR_CLIE"] = txt(c.address);
    v["TEL_CLIE"] = txt(c.phone);
    v["DIR_IMAI"] = txt(c.email);
    v["ACT_ECON"] = txt(c.activity);
    v["DIR_SERV"] = txt(c.address);
    v["GRA_CONT"] = txt(yesNo(i % 4 == 0));
    v["AUT_RETE"] = txt(yesNo(i % 6 == 1));
    v["TIP_ADMI"] = txt(i % 2 ? "P" : "N");

    // Benefits: every third client breaks them down, and the items add up to the whole.
    const bool breaksDown = i % 3 == 0;
    v["DES_PRES"] = txt(yesNo(breaksDown));
    // The concept and prototype of the whole are written in both cases; the breakdown changes only
    // where the percentage comes from.
    v["COD_PRES"] = 500;
    v["PRO_PRES"] = 11;
    // Summed from the items so that the whole agrees with them when one is edited. They now add up
    // to 52.402, the value for position 0; position 1 has no breakdown and gets 21.83 + 1 = 22.83.
    double total = 0;
    for (const Item& item : kBreakdown) total += item.percent;
    v["POR_PRES"] = breaksDown ? total : 21.83 + (i % 4);
    if (breaksDown)
        for (const Item& item : kBreakdown) {
            v[item.percentColumn] = item.percent;
            v[item.conceptColumn] = item.conceptCode;
        }
    v["DES_PRE2"] = txt("N");
    v["DES_PRE3"] = txt("N");
    // Positions 2, 7, 12 and 17 have a second benefit group. It is a single percentage, in keeping
    // with the N in DES_PRE2.
    if (i % 5 == 2) {
        v["POR_PRE2"] = 12.5;
        v["PRO_PRE2"] = 11;
        v["COD_PRE2"] = 520;
    }

    v["ENT_DOTA"] = txt(yesNo(i % 3 != 2));
    // The same test as for the flag above; the two must change together, or a client marked N
    // would carry rates.
    if (i % 3 != 2) {
        v["POR_DOT1"] = 1.5;
        v["POR_DOT2"] = 1.5;
        v["POR_DOT3"] = 2.0;
        v["COD_DOTA"] = 513;
    }

    // Runs from 8 to 12 and starts again with every fifth client.
    v["POR_ADM1"] = 8.0 + (i % 5);
    v["PRO_ADM1"] = 10;
    v["COD_ADM1"] = 601;
    v["POR_ADM2"] = 4.5;
    v["PRO_ADM2"] = 10;
    v["COD_ADM2"] = 602;
    // Positions 1, 5, 9, 13 and 17 fill all five administration rates; the others have just the
    // first two.
    if (i % 4 == 1) {
        v["POR_ADM3"] = 3.0;
        v["PRO_ADM3"] = 10;
        v["COD_ADM3"] = 603;
        v["POR_ADM4"] = 2.0;
        v["PRO_ADM4"] = 10;
        v["COD_ADM4"] = 604;
        v["POR_ADM5"] = 1.25;
        v["PRO_ADM5"] = 10;
        v["COD_ADM5"] = 606;
    }
    // Cycles through 150000, 175000 and 200000.
    v["VAL_ADMI"] = 150000.0 + 25000.0 * (i % 3);
    v["COD_ADMI"] = 605;

    v["LIQ_IIVA"] = txt("S");
    v["POR_IIVA"] = 19.0;
    v["COD_IIVA"] = 700;
    v["PRO_IIVA"] = 12;
    // The rate, concept and prototype below are written even when this flag is N, unlike the
    // ENT_DOTA block. Whether the charge applies must be read from the flag, not from the presence
    // of a rate. LIQ_GAFI and LIQ_REIM work the same way.
    v["LIQ_TIMB"] = txt(yesNo(i % 7 == 0));
    v["POR_TIMB"] = 0.5;
    v["COD_TIMB"] = 701;
    v["PRO_TIMB"] = 12;
    v["LIQ_IICA"] = txt("S");
    v["POR_IICA"] = 0.966;
    v["COD_IICA"] = 702;
    v["PRO_IICA"] = 12;
    v["POR_RIVA"] = 15.0;
    v["COD_RIVA"] = 710;
    v["PRO_RIVA"] = 12;
    v["POR_RICA"] = 0.966;
    v["COD_RICA"] = 711;
    v["PRO_RICA"] = 12;
    v["POR_RETE"] = 2.0;
    v["COD_RETE"] = 712;
    v["PRO_RETE"] = 12;
    v["LIQ_GAFI"] = txt(yesNo(i % 4 == 2));
    v["POR_GAFI"] = 4.0;
    v["COD_GAFI"] = 720;
    v["PRO_GAFI"] = 14;
    v["LIQ_REIM"] = txt(yesNo(i % 5 == 3));
    v["POR_REIM"] = 6.9;
    v["COD_REIM"] = 713;
    v["PRO_REIM"] = 12;

    v["VEN_DEDO"] = txt(c.seller);
    // The day is at most 27, so it exists in any month, February included. Position 12 gives 13
    // January 2021.
    v["FEC_INIC"] = QDateTime(QDate(2019 + i % 5, 1 + i % 12, 1 + i % 27), QTime(0, 0));
    // True for positions 7 and 15, clients 108 and 201. Just these two get a reason and its code.
    const bool inactive = i % 8 == 7;
    v["EST_CLIE"] = txt(inactive ? "I" : "A");
    if (inactive) {
        v["DES_INAC"] = txt("CONTRATO TERMINADO POR MUTUO ACUERDO AL CIERRE DEL AÑO");
        v["COD_INAC"] = txt("TER-MUTUO");
    }
    // Invoices by cost centre, by level of the billing tree, or not generated.
    switch (i % 3) {
    // A client's code is also its cost centre, so it can serve here directly.
    case 0: v["TIP_GFAC"] = txt("C"); v["COD_GFAC"] = c.code; break;
    // Gives level 2 at position 1 and level 1 at position 4; both numbers exist in the BI tree of
    // either company.
    case 1: v["TIP_GFAC"] = txt("V"); v["COD_GFAC"] = 1 + i % 2; break;
    // COD_GFAC stays unset, as there is nothing to group by.
    default: v["TIP_GFAC"] = txt("N"); break;
    }
    v["DIA_VENC"] = i % 2 ? 30 : 45;
    v["PRO_LIQU"] = 13;
    // The divisor is the number of formats the company has. Position 14, in company 1, gets 1 + 2
    // = 3; position 15, in company 2, gets 1 + 1 = 2.
    v["COD_FORM"] = 1 + i % (c.company == 1 ? 3 : 2);
    // Alternates between sequences 1 and 2, the ones both companies have.
    v["RMT_FANU"] = 1 + i % 2;
    v["OBS_ERVA"] = txt(i % 2 ? "FACTURAR LOS PRIMEROS CINCO DÍAS HÁBILES DEL MES." : "ENVIAR SOPORTES DE NÓMINA CON LA FACTURA.");
    v["SUC_MAES"] = txt("001");
    v["CUE_CRED"] = txt("28150501");
    v["TIP_OPER"] = txt("FACSERV");
    v["TIP_ANEX"] = txt("ANEXNOM");
    // Company and code make the first group in hexadecimal, and the code times 7919 the last in
    // decimal. Client 101 of company 1 gives 1101, so 0000044d, and 000000799819. The first group
    // differs for each client, which keeps the identifiers distinct and the same on each run.
    v["ADJ_GUID"] = QStringLiteral("%1-4b7d-4e21-9c3a-%2")
                        .arg(c.company * 1000 + c.code, 8, 16, QChar(u'0'))
                        .arg(qint64(c.code) * 7919, 12, 10, QChar(u'0'));
    v["TIP_ADMF"] = txt(i % 2 ? "NP" : "NS");
    v["LIB_APOR"] = txt(yesNo(i % 3 == 1));
    v["SUC_MAGR"] = txt(i % 2 ? "002" : "001");
    return v;
}

}  // namespace

// The clients' table comes before the lines that refer to it by company and client code, so
// loading in the returned order puts each client ahead of its lines.
QVector<DemoTable> DemoClients()
{
    const TableDef& yelvo = *ZNmYelvoSchema().FindTable("NM_YELVO");
    DemoTable clients{yelvo.Name, {}, {}};
    // Columns are taken from the schema, so a column added there appears here by itself, unset
    // until clientValues gives it a value.
    for (const ColumnDef& c : yelvo.Columns) clients.Columns << c.Name;

    DemoTable lines{"NM_FADPA",
                    {"ACT_USUA", "ACT_HORA", "ACT_ESTA", "COD_EMPR", "COD_CLIE", "TIP_PARA", "COD_PROT", "COD_CONC",
                     "TIP_VALO", "VAL_PARA", "TIP_PROC", "REG_ORDE", "DES_TINO", "PRC_FINA"},
                    {}};

    for (int i = 0; i < int(kClients.size()); ++i) {
        const ClientSeed& c = kClients[i];
        const QHash<QString, Variant> v = clientValues(c, i);
        QVector<Variant> row;
        // Looking up by name frees clientValues from the schema's order; a missing key gives a
        // default Variant and keeps the later values in their places.
        for (const QString& col : clients.Columns) row.append(v.value(col));
        clients.Rows.append(row);

        const QDateTime stamp(QDate(2024, 2, 1).addDays(i), QTime(9, 0));
        for (const LineGroup& g : kLineGroups) {
            // Starts again for each group, so the lines of one type and process are numbered from
            // 1.
            int order = 0;
            // Only V lines vary: 150000 becomes 165000 at position 3. QLatin1String makes the test
            // compare characters; the bare pointers would compare addresses.
            for (const Line& l : g.lines) {
                // Values differ a little from client to client.
                const double value = l.value + (QLatin1String(l.valueType) == u"V" ? 5000.0 * (i % 4) : 0.0);
                lines.Rows.append({txt("ADMIN"), stamp, txt("A"), c.company, c.code, txt(g.type), l.prototype,
                                   l.conceptCode, txt(l.valueType), value, txt(g.process), ++order,
                                   txt(i % 2 ? "CXC" : "FAC"), txt(yesNo(QLatin1String(g.process) == u"C"))});
            }
        }
    }
    return {clients, lines};
}
