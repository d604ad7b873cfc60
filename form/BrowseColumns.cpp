/*
 * Supplies the browse grid's column list as one fixed table of field names, handed out as a
 * read-only view. The table is built on the first request and shared by later ones, so a caller
 * receives neither a copy nor anything to free. A row normally holds just a field name and leaves
 * title and width to be derived from the field; the client's name is the exception, with a width
 * of its own. The order of the rows is the order of the columns, so moving a row rearranges the
 * grid.
 */
#include "BrowseColumns.h"

namespace {

// A column follows its field's size, and the client's name holds 100
// characters: as wide as the 40-character catalogue names at the form's font
// instead, it leaves the first screen room for the client's other columns.
constexpr int kClientNameWidth = 248;

}  // namespace

// The span carries the address and length of the table, not its contents. It stays valid after the
// return because the table is static, and its elements are const, so a caller that wants other
// titles or widths must change its own columns, not these definitions. The length is taken from
// the array, so rows can be added or removed without adjusting a count.
std::span<const GridColumnDef> BrowseColumns()
{
    // Must stay static: the span returned below would otherwise point to an array that ends with
    // the call. Rows are filled by position as field, title, width, so the client name's empty
    // braces skip the title to reach the width. Field names do not follow one pattern and must be
    // copied exactly: the prototype name is DtfNmbPRO_ADM3 for administration 3 but
    // DtfNmbProtAdmin4 for administration 4. The ICA withholding's concept name also stands apart
    // from its code, in the last group.
    static const GridColumnDef columns[] = {
        // the client
        {QStringLiteral("COD_CLIE")}, {QStringLiteral("NOM_CLIE"), {}, kClientNameWidth}, {QStringLiteral("NIT_CLIE")},
        {QStringLiteral("DIG_VERI")}, {QStringLiteral("REP_LEGA")}, {QStringLiteral("GER_ENTE")},
        {QStringLiteral("DIR_CLIE")}, {QStringLiteral("TEL_CLIE")}, {QStringLiteral("DIR_IMAI")},
        {QStringLiteral("ACT_ECON")}, {QStringLiteral("DIR_SERV")}, {QStringLiteral("GRA_CONT")},
        {QStringLiteral("AUT_RETE")}, {QStringLiteral("VEN_DEDO")}, {QStringLiteral("FEC_INIC")},
        {QStringLiteral("EST_CLIE")}, {QStringLiteral("TIP_ADMI")},
        // administration 1 to 5: percentage, prototype and its name, concept and its name
        {QStringLiteral("POR_ADM1")}, {QStringLiteral("PRO_ADM1")}, {QStringLiteral("DtfNmbPRO_ADM1")},
        {QStringLiteral("COD_ADM1")}, {QStringLiteral("DtfNmbCOD_ADM1")}, {QStringLiteral("POR_ADM2")},
        {QStringLiteral("PRO_ADM2")}, {QStringLiteral("DtfNmbPRO_ADM2")}, {QStringLiteral("COD_ADM2")},
        {QStringLiteral("DtfNmbCOD_ADM2")}, {QStringLiteral("POR_ADM3")}, {QStringLiteral("PRO_ADM3")},
        {QStringLiteral("DtfNmbPRO_ADM3")}, {QStringLiteral("COD_ADM3")}, {QStringLiteral("DtfNmbCOD_ADM3")},
        {QStringLiteral("POR_ADM4")}, {QStringLiteral("PRO_ADM4")}, {QStringLiteral("DtfNmbProtAdmin4")},
        {QStringLiteral("COD_ADM4")}, {QStringLiteral("DtfNmbConcAdmin4")}, {QStringLiteral("POR_ADM5")},
        {QStringLiteral("PRO_ADM5")}, {QStringLiteral("DtfNmbProtAdmin5")}, {QStringLiteral("COD_ADM5")},
        {QStringLiteral("DtfNmbConcAdmin5")},
        // administration value and dotation
        {QStringLiteral("VAL_ADMI")}, {QStringLiteral("COD_ADMI")}, {QStringLiteral("DtfNmbCOD_ADMI")},
        {QStringLiteral("ENT_DOTA")}, {QStringLiteral("POR_DOT1")}, {QStringLiteral("POR_DOT2")},
        {QStringLiteral("POR_DOT3")}, {QStringLiteral("COD_DOTA")}, {QStringLiteral("DtfNmbCOD_DOTA")},
        // benefits
        {QStringLiteral("DES_PRES")}, {QStringLiteral("PRO_PRES")}, {QStringLiteral("DtfNmbPRO_PRES")},
        {QStringLiteral("POR_PRES")}, {QStringLiteral("COD_PRES")}, {QStringLiteral("DtfNmbCOD_PRES")},
        // VAT, stamp duty and ICA: settle flag, prototype, percentage, concept, with their names
        {QStringLiteral("LIQ_IIVA")}, {QStringLiteral("PRO_IIVA")}, {QStringLiteral("DtfNmbPRO_IIVA")},
        {QStringLiteral("POR_IIVA")}, {QStringLiteral("COD_IIVA")}, {QStringLiteral("DtfNmbCOD_IIVA")},
        {QStringLiteral("LIQ_TIMB")}, {QStringLiteral("PRO_TIMB")}, {QStringLiteral("DtfNmbPRO_TIMB")},
        {QStringLiteral("POR_TIMB")}, {QStringLiteral("COD_TIMB")}, {QStringLiteral("DtfNmbCOD_TIMB")},
        {QStringLiteral("LIQ_IICA")}, {QStringLiteral("PRO_IICA")}, {QStringLiteral("DtfNmbPRO_IICA")},
        {QStringLiteral("POR_IICA")}, {QStringLiteral("COD_IICA")}, {QStringLiteral("DtfNmbCOD_IICA")},
        // VAT, ICA and income withholdings
        {QStringLiteral("PRO_RIVA")}, {QStringLiteral("DtfNmbPRO_RIVA")}, {QStringLiteral("POR_RIVA")},
        {QStringLiteral("COD_RIVA")}, {QStringLiteral("DtfNmbCOD_RIVA")}, {QStringLiteral("PRO_RICA")},
        {QStringLiteral("DtfNmbPRO_RICA")}, {QStringLiteral("POR_RICA")}, {QStringLiteral("COD_RICA")},
        {QStringLiteral("PRO_RETE")}, {QStringLiteral("DtfNmbPRO_RETE")}, {QStringLiteral("POR_RETE")},
        {QStringLiteral("COD_RETE")}, {QStringLiteral("DtfNmbCOD_RETE")},
        // the benefit breakdown: percentage, concept and its name
        {QStringLiteral("POR_SENA")}, {QStringLiteral("COD_SENA")}, {QStringLiteral("DtfNmbCOD_SENA")},
        {QStringLiteral("POR_ICBF")}, {QStringLiteral("COD_ICBF")}, {QStringLiteral("DtfNmbCOD_ICBF")},
        {QStringLiteral("POR_CAJA")}, {QStringLiteral("COD_CAJA")}, {QStringLiteral("DtfNmbCOD_CAJA")},
        {QStringLiteral("POR_CESA")}, {QStringLiteral("COD_CESA")}, {QStringLiteral("DtfNmbCOD_CESA")},
        {QStringLiteral("POR_INTE")}, {QStringLiteral("COD_INTE")}, {QStringLiteral("DtfNmbCOD_INTE")},
        {QStringLiteral("POR_PRIM")}, {QStringLiteral("COD_PRIM")}, {QStringLiteral("DtfNmbCOD_PRIM")},
        {QStringLiteral("POR_SALU")}, {QStringLiteral("COD_SALU")}, {QStringLiteral("DtfNmbCOD_SALU")},
        {QStringLiteral("POR_PENS")}, {QStringLiteral("COD_PENS")}, {QStringLiteral("DtfNmbCOD_PENS")},
        {QStringLiteral("POR_ADPR")}, {QStringLiteral("COD_ADPR")}, {QStringLiteral("DtfNmbCOD_ADPR")},
        {QStringLiteral("POR_VACA")}, {QStringLiteral("COD_VACA")}, {QStringLiteral("DtfNmbCOD_VACA")},
        {QStringLiteral("POR_SECO")}, {QStringLiteral("COD_SECO")}, {QStringLiteral("DtfNmbCOD_SECO")},
        {QStringLiteral("POR_OTRO")}, {QStringLiteral("COD_OTRO")}, {QStringLiteral("DtfNmbCOD_OTRO")},
        // the ICA withholding's concept name, the administration type and the accounting links
        {QStringLiteral("DtfNmbCOD_RICA")}, {QStringLiteral("TIP_ADMF")}, {QStringLiteral("SUC_MAES")},
        {QStringLiteral("CUE_CRED")}, {QStringLiteral("TIP_OPER")}, {QStringLiteral("TIP_ANEX")},
        {QStringLiteral("SUC_MAGR")},
    };
    // The array converts to a span of its full length, so a new row reaches the grid without a
    // change here.
    return columns;
}
