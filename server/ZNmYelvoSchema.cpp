/*
 * Describes the tables as data: each entry gives a name, its column definitions and the columns of
 * its key. The description is built on the first call, and the same object then serves table
 * creation, the checks on demo values and the application server. A change here therefore reaches
 * all three: after a column is renamed, insertRows refuses demo rows that still use the old name.
 * createServer runs table creation only for a new SQLite file, so an existing database gets no
 * changed column from it.
 */
#include "ZNmYelvoSchema.h"

namespace {

// Short names that keep several columns on a line. In the tables below only kFixed and kText are
// written with a length, as in {"NIT_CLIE", kText, 16}; numbers, dates and the blob have a size of
// 0 or none at all.
constexpr FieldType kFixed = FieldType::Fixed, kText = FieldType::Text, kInt16 = FieldType::Int16,
                    kInt32 = FieldType::Int32, kFloat = FieldType::Float, kDateTime = FieldType::DateTime,
                    kBlob = FieldType::Blob;
// The fourth value of a column says whether it may be null, so not null is spelled false. It can
// only be given after a size, which is why {"COD_EMPR", kInt16, 0, kNotNull} writes out a 0, while
// {"DIG_VERI", kInt16} stops early and takes the defaults for both.
constexpr bool kNotNull = false;

// Billing parameters of a client, in the order of the master dataset's fields.
const QVector<ColumnDef> kNmYelvo = {
    {"ACT_USUA", kFixed, 8, kNotNull},   {"ACT_HORA", kDateTime, 0, kNotNull}, {"ACT_ESTA", kFixed, 1, kNotNull},
    {"COD_EMPR", kInt16, 0, kNotNull},   {"COD_CLIE", kInt16, 0, kNotNull},    {"NOM_CLIE", kFixed, 100, kNotNull},
    {"NIT_CLIE", kText, 16},             {"DIG_VERI", kInt16},                 {"REP_LEGA", kFixed, 60},
    {"GER_ENTE", kFixed, 60},            {"DIR_CLIE", kFixed, 50},             {"TEL_CLIE", kFixed, 25},
    {"DIR_IMAI", kFixed, 50},            {"ACT_ECON", kFixed, 25},             {"DIR_SERV", kFixed, 50},
    {"GRA_CONT", kFixed, 1, kNotNull},   {"AUT_RETE", kFixed, 1, kNotNull},    {"POR_PRES", kFloat},
    {"COD_PRES", kInt16},                {"PRO_PRES", kInt16},                 {"DES_PRES", kFixed, 1},
    {"POR_CESA", kFloat},                {"COD_CESA", kInt16},                 {"POR_INTE", kFloat},
    {"COD_INTE", kInt16},                {"POR_PRIM", kFloat},                 {"COD_PRIM", kInt16},
    {"POR_VACA", kFloat},                {"COD_VACA", kInt16},                 {"POR_SENA", kFloat},
    {"COD_SENA", kInt16},                {"POR_ICBF", kFloat},                 {"COD_ICBF", kInt16},
    {"POR_CAJA", kFloat},                {"COD_CAJA", kInt16},                 {"POR_SALU", kFloat},
    {"COD_SALU", kInt16},                {"POR_PENS", kFloat},                 {"COD_PENS", kInt16},
    {"POR_SECO", kFloat},                {"COD_SECO", kInt16},                 {"POR_DOT1", kFloat},
    {"POR_DOT2", kFloat},                {"POR_DOT3", kFloat},                 {"COD_DOTA", kInt16},
    {"POR_OTRO", kFloat},                {"COD_OTRO", kInt16},                 {"TIP_ADMI", kFixed, 1, kNotNull},
    {"POR_ADM1", kFloat},                {"PRO_ADM1", kInt16},                 {"COD_ADM1", kInt16},
    {"POR_ADM2", kFloat},                {"PRO_ADM2", kInt16},                 {"COD_ADM2", kInt16},
    {"POR_ADPR", kFloat},                {"COD_ADPR", kInt16},                 {"VAL_ADMI", kFloat},
    {"COD_ADMI", kInt16},                {"ENT_DOTA", kFixed, 1},              {"LIQ_IIVA", kFixed, 1},
    {"POR_IIVA", kFloat},                {"COD_IIVA", kInt16},                 {"PRO_IIVA", kInt16},
    {"LIQ_TIMB", kFixed, 1},             {"POR_TIMB", kFloat},                 {"COD_TIMB", kInt16},
    {"PRO_TIMB", kInt16},                {"LIQ_IICA", kFixed, 1},              {"POR_IICA", kFloat},
    {"COD_IICA", kInt16},                {"PRO_IICA", kInt16},                 {"POR_RIVA", kFloat},
    {"COD_RIVA", kInt16},                {"PRO_RIVA", kInt16},                 {"POR_RICA", kFloat},
    {"COD_RICA", kInt16},                {"PRO_RICA", kInt16},                 {"POR_RETE", kFloat},
    {"COD_RETE", kInt16},                {"PRO_RETE", kInt16},                 {"VEN_DEDO", kFixed, 50},
    {"FEC_INIC", kDateTime},             {"EST_CLIE", kFixed, 1},              {"TIP_GFAC", kFixed, 1},
    {"COD_GFAC", kInt16},                {"DIA_VENC", kInt16},                 {"POR_ADM3", kFloat},
    {"PRO_ADM3", kInt16},                {"COD_ADM3", kInt16},                 {"PRO_LIQU", kInt16},
    {"COD_FORM", kInt16},                {"POR_ADM4", kFloat},                 {"PRO_ADM4", kInt16},
    {"COD_ADM4", kInt16},                {"POR_ADM5", kFloat},                 {"PRO_ADM5", kInt16},
    {"COD_ADM5", kInt16},                {"DES_PRE2", kFixed, 1, kNotNull},    {"POR_PRE2", kFloat},
    {"PRO_PRE2", kInt16},                {"COD_PRE2", kInt16},                 {"DES_PRE3", kFixed, 1, kNotNull},
    {"POR_PRE3", kFloat},                {"PRO_PRE3", kInt16},                 {"COD_PRE3", kInt16},
    {"OBS_ERVA", kFixed, 255},           {"DES_INAC", kFixed, 250},            {"COD_INAC", kFixed, 10},
    {"RMT_FANU", kInt32},                {"LIQ_GAFI", kFixed, 1},              {"POR_GAFI", kFloat},
    {"COD_GAFI", kInt16},                {"PRO_GAFI", kInt16},                 {"LIQ_REIM", kFixed, 1},
    {"POR_REIM", kFloat},                {"COD_REIM", kInt16},                 {"PRO_REIM", kInt16},
    {"SUC_MAES", kText, 15},             {"CUE_CRED", kText, 16},              {"TIP_OPER", kText, 15},
    {"TIP_ANEX", kText, 15},             {"ADJ_GUID", kText, 36},              {"TIP_ADMF", kText, 2},
    {"LIB_APOR", kText, 1, kNotNull},    {"SUC_MAGR", kText, 15},
};

// Copies kNmYelvo into the first table and spells out the others in place. kNmYelvo is a
// namespace-scope object filled at start-up, so this must run after that: a call from the start-up
// initialisation of another source file could find the list still empty and give a master table
// without columns.
Schema build()
{
    Schema s;
    // The last list of each table is its key, and every column in it is also declared kNotNull;
    // keep the two in step. COD_EMPR is part of each key, so companies can use the same codes:
    // COD_CONC 5 of company 1 and COD_CONC 5 of company 2 are separate rows. In NM_FADPA, two
    // lines of one client with equal TIP_PARA and TIP_PROC differ by REG_ORDE alone, say 1 and 2.
    // The tables stand in no dependency order, and no entry states a reference to another table.
    s.Tables = {
        {"NM_YELVO", kNmYelvo, {"COD_EMPR", "COD_CLIE"}},
        // Billing-parameter lines; a line is its client's type, process and order.
        {"NM_FADPA",
         {{"ACT_USUA", kFixed, 8},
          {"ACT_HORA", kDateTime},
          {"ACT_ESTA", kFixed, 1},
          {"COD_EMPR", kInt16, 0, kNotNull},
          {"COD_CLIE", kInt16, 0, kNotNull},
          {"TIP_PARA", kFixed, 1, kNotNull},
          {"COD_PROT", kInt32},
          {"COD_CONC", kInt32},
          {"TIP_VALO", kFixed, 1},
          {"VAL_PARA", kFloat},
          {"TIP_PROC", kText, 1, kNotNull},
          {"REG_ORDE", kInt32, 0, kNotNull},
          {"DES_TINO", kText, 3},
          {"PRC_FINA", kText, 1}},
         {"COD_EMPR", "COD_CLIE", "TIP_PARA", "TIP_PROC", "REG_ORDE"}},
        {"NM_CONCE",
         {{"COD_EMPR", kInt16, 0, kNotNull}, {"COD_CONC", kInt16, 0, kNotNull}, {"NOM_CONC", kFixed, 40, kNotNull}},
         {"COD_EMPR", "COD_CONC"}},
        {"NM_TPROT",
         {{"COD_EMPR", kInt16, 0, kNotNull}, {"COD_PROT", kInt16, 0, kNotNull}, {"NOM_PROT", kFixed, 40, kNotNull}},
         {"COD_EMPR", "COD_PROT"}},
        {"NM_BEPRO",
         {{"COD_EMPR", kInt16, 0, kNotNull},
          {"COD_PROV", kInt16, 0, kNotNull},
          {"NOM_PROV", kFixed, 40, kNotNull},
          {"IND_PROV", kFixed, 1, kNotNull}},
         {"COD_EMPR", "COD_PROV"}},
        {"GN_CCOST",
         {{"COD_EMPR", kInt16, 0, kNotNull}, {"COD_CCOS", kInt16, 0, kNotNull}, {"NOM_CCOS", kFixed, 90, kNotNull}},
         {"COD_EMPR", "COD_CCOS"}},
        // Levels of the company's trees ('BI' is the billing tree; COD_NIVE is the depth).
        {"GN_NIVEL",
         {{"COD_EMPR", kInt16, 0, kNotNull},
          {"IDE_ARBO", kFixed, 2, kNotNull},
          {"COD_NIVE", kInt16, 0, kNotNull},
          {"NUM_NIVE", kInt16, 0, kNotNull},
          {"NOM_NIVE", kFixed, 40, kNotNull}},
         {"COD_EMPR", "IDE_ARBO", "COD_NIVE", "NUM_NIVE"}},
        {"NM_FAFOR",
         {{"COD_EMPR", kInt16, 0, kNotNull}, {"COD_FORM", kInt16, 0, kNotNull}, {"NOM_FORM", kText, 90}},
         {"COD_EMPR", "COD_FORM"}},
        {"NM_FANUM",
         {{"COD_EMPR", kInt16, 0, kNotNull},
          {"RMT_FANU", kInt32, 0, kNotNull},
          {"NUM_PREF", kText, 10},
          {"NUM_INIC", kInt32},
          {"NUM_FINA", kInt32},
          {"NUM_ACTU", kInt32}},
         {"COD_EMPR", "RMT_FANU"}},
        {"GN_EMPRE",
         {{"COD_EMPR", kInt16, 0, kNotNull},
          {"INI_EMPR", kText, 10},
          {"NOM_EMPR", kText, 100, kNotNull},
          {"BMP_REPO", kBlob},
          {"NIT_EMPR", kFloat},
          {"PAI_EMPR", kInt16}},
         {"COD_EMPR"}},
        // Companies each user may work in.
        {"GN_UEMPR", {{"COD_USUA", kFixed, 8, kNotNull}, {"COD_EMPR", kInt16, 0, kNotNull}}, {"COD_USUA", "COD_EMPR"}},
    };
    return s;
}

}  // namespace

const Schema& ZNmYelvoSchema()
{
    // Built on the first call and kept until the program ends; C++ runs this initialisation once
    // even when several threads arrive together. Callers count on a reference to this one object:
    // insertRows holds the table and column pointers it finds here for the whole insert, and
    // pointers into a temporary copy would dangle.
    static const Schema schema = build();
    return schema;
}
