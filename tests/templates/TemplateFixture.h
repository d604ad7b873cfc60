/*
 * Prints the report templates without a server or the data module and lets a test read back the
 * texts placed on each page. SetUp fills the master and the company, while the line datasets stay
 * without rows until the report asks for them. Load reads a template and ties it to two callbacks:
 * ConsultarQuerys reloads the line datasets for the master's current row, and provide computes
 * each variable from the rows current at that moment. The test prepares the report after Load, and
 * only then do Page, Texts and the other readers have pages to look at.
 */
#pragma once
// The module's report templates over in-memory datasets shaped as the data
// module's, under the same user names. Three clients: 101 with lines of every
// parameter type in both processes, 102 without lines, 103 with benefit lines
// of the normal process only. Stubs stand in for the data module's variable
// provider and for ConsultarQuerys, which loads the printed client's lines.
#include "common/PngBlob.h"
#include "common/QtPrinters.h"
#include "classlib/Field.h"
#include "classlib/MemDataSet.h"
#include "report/DataSetReportData.h"
#include "report/PreparedPages.h"
#include "report/Report.h"
#include "report/ReportDataSet.h"
#include "rtl/FormatSettings.h"
#include "rtl/Text.h"

#include <QDateTime>
#include <QHash>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <tuple>

inline const QString kFirstTemplate = QStringLiteral(":/reports/RptNmYelvo.xml");
inline const QString kSecondTemplate = QStringLiteral(":/reports/RptNmYelvo2.xml");

// One billing-parameter line with the names the data module would look up for it.
struct Line {
    // Goes to TIP_PROC: N is the normal process, C the other one.
    const char* Proc;
    const char* Para;
    int Orden;
    // The code under which protName finds NomProt. Where a code is repeated, as 3 is for clients
    // 101 and 103, the name must be the same, because the first line found answers for all.
    int Prot;
    const char* NomProt;
    int Conc;
    const char* NomConc;
    // The kind of value, which provide turns into a word: V, P, M or A.
    const char* Valo;
    double Valor;
};

// Each client's lines ordered by process, parameter type, order and prototype, as the report query gives them.
inline const std::map<int, std::vector<Line>> kLines = {
    {101,
     {{"C", "A", 1, 7, "ADMINISTRACION CIERRE", 210, "ADMINISTRACION ANUAL", "P", 10},
      {"C", "P", 1, 5, "PROVISION PRIMA", 110, "PRIMA DE SERVICIOS", "P", 1},
      {"N", "A", 1, 8, "ADMINISTRACION MENSUAL", 211, "CUOTA ADMINISTRACION", "M", 8.5},
      {"N", "G", 1, 10, "GASTOS FINANCIEROS", 410, "GASTO BANCARIO", "V", 1234.5},
      {"N", "I", 1, 9, "IMPUESTO IVA", 310, "IVA SOBRE ADMINISTRACION", "P", 19},
      {"N", "P", 1, 3, "NOMINA QUINCENAL", 100, "SUELDO BASICO", "A", 2.436}}},
    {103,
     {{"N", "P", 1, 3, "NOMINA QUINCENAL", 105, "HORAS EXTRAS", "V", 75000},
      {"N", "P", 2, 4, "NOMINA MENSUAL", 106, "RECARGO NOCTURNO", "P", 8.33}}},
};

// The master's columns that the templates and the variables read, typed as in NM_YELVO.
inline const TColumnDef kMasterColumns[] = {
    {"COD_EMPR", FieldType::Int16, 0},       {"COD_CLIE", FieldType::Int16, 0},       {"NOM_CLIE", FieldType::Fixed, 100},
    {"NIT_CLIE", FieldType::Text, 16},       {"DIG_VERI", FieldType::Int16, 0},       {"REP_LEGA", FieldType::Fixed, 60},
    {"GER_ENTE", FieldType::Fixed, 60},      {"DIR_CLIE", FieldType::Fixed, 50},      {"TEL_CLIE", FieldType::Fixed, 25},
    {"DIR_IMAI", FieldType::Fixed, 50},      {"ACT_ECON", FieldType::Fixed, 25},      {"DIR_SERV", FieldType::Fixed, 50},
    {"GRA_CONT", FieldType::Fixed, 1},       {"AUT_RETE", FieldType::Fixed, 1},       {"POR_DOT1", FieldType::Float, 0},
    {"POR_DOT2", FieldType::Float, 0},       {"POR_DOT3", FieldType::Float, 0},       {"COD_DOTA", FieldType::Int16, 0},
    {"ENT_DOTA", FieldType::Fixed, 1},       {"VEN_DEDO", FieldType::Fixed, 50},      {"FEC_INIC", FieldType::DateTime, 0},
    {"EST_CLIE", FieldType::Fixed, 1},       {"TIP_GFAC", FieldType::Fixed, 1},       {"COD_GFAC", FieldType::Int16, 0},
    {"DIA_VENC", FieldType::Int16, 0},       {"PRO_LIQU", FieldType::Int16, 0},       {"COD_FORM", FieldType::Int16, 0},
    {"OBS_ERVA", FieldType::Fixed, 255},     {"DES_INAC", FieldType::Fixed, 250},     {"COD_INAC", FieldType::Fixed, 10},
    {"RMT_FANU", FieldType::Int32, 0},       {"SUC_MAES", FieldType::Text, 15},       {"CUE_CRED", FieldType::Text, 16},
    {"TIP_OPER", FieldType::Text, 15},       {"TIP_ANEX", FieldType::Text, 15},       {"TIP_ADMF", FieldType::Text, 2},
    {"LIB_APOR", FieldType::Text, 1},        {"SUC_MAGR", FieldType::Text, 15},       {"DtfNmbCOD_DOTA", FieldType::Text, 40},
    {"DtfNmbCOD_GFAC", FieldType::Text, 40}, {"DtfNmbPRO_LIQU", FieldType::Text, 40}, {"DtfNmbFormato", FieldType::Text, 90},
    {"DtfNmbFanum", FieldType::Text, 10},
};

using Values = QHash<QString, Variant>;

// Only the columns a client has are listed; SetUp loads the others as null. Client 101 fills
// nearly all of them, while 102 and 103 leave many out and so show how the templates print blanks.
// COD_EMPR is not listed because SetUp adds it.
inline const Values kClients[] = {
    {{"COD_CLIE", 101}, {"NOM_CLIE", QStringLiteral("INDUSTRIAS DEL NORTE LTDA")}, {"NIT_CLIE", QStringLiteral("800123456")},
     {"DIG_VERI", 7}, {"REP_LEGA", QStringLiteral("MARIA GOMEZ")}, {"GER_ENTE", QStringLiteral("CARLOS RUIZ")},
     {"DIR_CLIE", QStringLiteral("CALLE 10 # 20-30")}, {"TEL_CLIE", QStringLiteral("6041234567")},
     {"DIR_IMAI", QStringLiteral("nomina@norte.example")}, {"ACT_ECON", QStringLiteral("MANUFACTURA")},
     {"DIR_SERV", QStringLiteral("PLANTA ITAGUI")}, {"GRA_CONT", QStringLiteral("S")}, {"AUT_RETE", QStringLiteral("N")},
     {"POR_DOT1", 30.0}, {"POR_DOT2", 30.0}, {"POR_DOT3", 40.0}, {"COD_DOTA", 520}, {"DtfNmbCOD_DOTA", QStringLiteral("DOTACION")},
     {"ENT_DOTA", QStringLiteral("S")}, {"VEN_DEDO", QStringLiteral("PEDRO DIAZ")}, {"FEC_INIC", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
     {"EST_CLIE", QStringLiteral("A")}, {"TIP_GFAC", QStringLiteral("C")}, {"COD_GFAC", 12}, {"DtfNmbCOD_GFAC", QStringLiteral("NORTE")},
     {"DIA_VENC", 30}, {"PRO_LIQU", 3}, {"DtfNmbPRO_LIQU", QStringLiteral("NOMINA QUINCENAL")}, {"COD_FORM", 2},
     {"DtfNmbFormato", QStringLiteral("FACTURA DETALLADA")}, {"RMT_FANU", 4}, {"DtfNmbFanum", QStringLiteral("FE")},
     {"SUC_MAES", QStringLiteral("001")}, {"SUC_MAGR", QStringLiteral("001-A")}, {"CUE_CRED", QStringLiteral("28150501")},
     {"TIP_OPER", QStringLiteral("FAC")}, {"TIP_ANEX", QStringLiteral("ANX")}, {"TIP_ADMF", QStringLiteral("NS")},
     {"LIB_APOR", QStringLiteral("S")}, {"OBS_ERVA", QStringLiteral("Facturar los cinco primeros días de cada mes.")}},
    {{"COD_CLIE", 102}, {"NOM_CLIE", QStringLiteral("COMERCIAL DEL SUR S.A.")}, {"GRA_CONT", QStringLiteral("N")},
     {"AUT_RETE", QStringLiteral("S")}, {"EST_CLIE", QStringLiteral("I")}, {"TIP_GFAC", QStringLiteral("N")},
     {"COD_INAC", QStringLiteral("RET")}, {"DES_INAC", QStringLiteral("Retirado por terminación del contrato.")},
     {"TIP_ADMF", QStringLiteral("NP")}, {"LIB_APOR", QStringLiteral("N")}, {"OBS_ERVA", QStringLiteral("Sin líneas.")}},
    {{"COD_CLIE", 103}, {"NOM_CLIE", QStringLiteral("SERVICIOS DEL CENTRO")}, {"GRA_CONT", QStringLiteral("N")},
     {"AUT_RETE", QStringLiteral("N")}, {"EST_CLIE", QStringLiteral("A")}, {"OBS_ERVA", QStringLiteral("Solo nómina.")}},
};

// Base for the template tests. Each test gets its own datasets and report, and the tables above
// are shared and constant.
class TemplateFixture : public ::testing::Test {
protected:
    static constexpr int kCompany = 1;

    void SetUp() override
    {
        // The user name is what the template knows the dataset by, so it has to be spelled as in
        // the template.
        master = dataSet("QryNmYelvo");
        const QList<TColumnDef> columns(std::begin(kMasterColumns), std::end(kMasterColumns));
        std::vector<std::vector<Variant>> rows;
        // Taken by value, since the company is added to the copy and the table itself is constant.
        for (Values client : kClients) {
            client.insert("COD_EMPR", kCompany);
            std::vector<Variant> row;
            // Fixed columns come from the server blank-padded to their size.
            for (const TColumnDef& c : kMasterColumns) {
                const Variant v = client.value(c.Name);
                // The phone 6041234567 in a Fixed column of 25 gets 15 blanks after it. A null
                // stays null, because padding it would turn an absent value into a text of blanks.
                row.push_back(c.Type == FieldType::Fixed && !v.IsNull() ? Variant(v.AsString().leftJustified(c.Size)) : v);
            }
            rows.push_back(std::move(row));
        }
        // The values of each row were pushed in the order of kMasterColumns, and LoadData gets its
        // columns in that same order.
        master->LoadData(columns, std::move(rows));

        empresa = dataSet("QryGnEmpre");
        empresa->LoadData({{"NOM_EMPR", FieldType::Fixed, 90}, {"NIT_EMPR", FieldType::Text, 20}, {"BMP_REPO", FieldType::Blob, 0}},
                          {{QStringLiteral("SERVICIOS DE NOMINA DE PRUEBA S.A.S."), QStringLiteral("900.123.456-1"),
                            PngBlob(320, 200, QColor(30, 80, 160))}});
        // The base form keeps the company dataset open on the current company; no band walks it.
        empresa->Open();

        // One dataset for each parameter type, kept under its letter. requery fills them by that
        // letter, and provide finds them by the last letter of a variable's name.
        for (const char* type : {"P", "A", "I", "G"}) byType[QLatin1String(type)] = dataSet(QStringLiteral("QryNmFadpa") + QLatin1String(type));
        lines = dataSet("frxQryNmFadpaRpt");
        // The report's copy of the lines: persistent fields, the names calculated as the data module does.
        const std::tuple<const char*, FieldType, int, TFieldKind> kLineFields[] = {
            {"COD_EMPR", FieldType::Int16, 0, TFieldKind::Data},         {"COD_CLIE", FieldType::Int16, 0, TFieldKind::Data},
            {"TIP_PARA", FieldType::Fixed, 1, TFieldKind::Data},         {"COD_PROT", FieldType::Int32, 0, TFieldKind::Data},
            {"DtfNomProt", FieldType::Text, 40, TFieldKind::Calculated}, {"COD_CONC", FieldType::Int32, 0, TFieldKind::Data},
            {"DtfNomConc", FieldType::Text, 40, TFieldKind::Calculated}, {"TIP_VALO", FieldType::Fixed, 1, TFieldKind::Data},
            {"VAL_PARA", FieldType::Float, 0, TFieldKind::Data},         {"TIP_PROC", FieldType::Text, 1, TFieldKind::Data},
            {"REG_ORDE", FieldType::Int32, 0, TFieldKind::Data},         {"DtfNomTipPara", FieldType::Text, 40, TFieldKind::Calculated}};
        // The fields are made before any rows are loaded, because the three calculated ones have
        // no column in what requery loads and could not come from the data.
        for (const auto& [name, type, size, kind] : kLineFields) {
            auto* f = new TField(&owner, type, size);
            f->SetFieldName(name);
            f->SetFieldKind(kind);
            f->SetDataSet(lines);
            // The detail's own format, which the second template's value memo replaces.
            if (QLatin1String(name) == u"VAL_PARA") f->SetDisplayFormat("###,###,##0.0000");
        }
        // Captures nothing: the names come from static functions over kLines, so it depends on
        // nothing but the row being calculated.
        lines->OnCalcFields = [](TDataSet* d) {
            static const QHash<QString, QString> kTypes = {
                {"P", "Prestaciones"}, {"A", "Administracióm"}, {"I", "Impuestos"}, {"G", "Gastos Financieros"}};
            d->FieldByName("DtfNomProt")->SetAsString(protName(d->FieldByName("COD_PROT")->AsInteger()));
            d->FieldByName("DtfNomConc")->SetAsString(concName(d->FieldByName("COD_CONC")->AsInteger()));
            const QString t = d->FieldByName("TIP_PARA")->AsString();
            // A type outside the table shows its own letter instead of an empty text.
            d->FieldByName("DtfNomTipPara")->SetAsString(kTypes.value(UpperCase(t), t));
        };
    }

    // Loads one of the module's templates into a report that the stubs serve.
    TReport& Load(const QString& file)
    {
        // Each call makes a new report and points the member at it. A reference from an earlier
        // call stays valid, as the owner keeps that report, but Page and Texts read the latest one
        // only.
        report = new TReport(&owner);
        report->LoadFromFile(file);
        // Declares the function to the report, so that the template's script can call it by name;
        // the calls arrive in the handler set next.
        report->AddFunction("function ConsultarQuerys : Boolean;");
        report->OnUserFunction = [this](const QString& name, const QList<Variant>&) {
            // The name is compared without regard to case, as Pascal script names are. Any other
            // function gets an empty Variant.
            if (UpperCase(name) != u"CONSULTARQUERYS") return Variant();
            // Noted at each call, so a test can check that the lines were asked for once per
            // client and in what order.
            consultarQuerys << master->FieldByName("COD_CLIE")->AsInteger();
            requery();
            return Variant(true);
        };
        report->OnGetValue = [this](const QString& name, Variant& value) { provide(name, value); };
        return *report;
    }

    const PreparedPage& Page(int i) const { return report->PreparedPages().Pages.at(i); }
    int PageCount() const { return report->PreparedPages().PageCount(); }
    // The texts placed from memo `name` on these pages, top to bottom, without
    // the blanks that pad fixed-width fields.
    QStringList Texts(std::initializer_list<int> pages, const QString& name) const
    {
        QStringList out;
        for (int page : pages)
            for (const PlacedText* t : Page(page).TextsOf(name)) out << unpadded(t->Text());
        return out;
    }
    QStringList Texts(int page, const QString& name) const { return Texts({page}, name); }
    // Every text of these pages in the order placed: the pages as read.
    QStringList PageTexts(std::initializer_list<int> pages) const
    {
        QStringList out;
        for (int page : pages)
            for (const PlacedObject& o : Page(page).Objects)
                if (const auto* t = std::get_if<PlacedText>(&o)) out << unpadded(t->Text());
        return out;
    }
    QStringList PageTexts(int page) const { return PageTexts({page}); }
    // The client whose block starts on each page; empty for a page that goes on with the last one.
    QStringList ClientOfEachPage() const
    {
        QStringList out;
        // Blocks that start on the same page are joined with a comma, so two clients on one page
        // would give 101,102.
        for (int p = 0; p < PageCount(); ++p) out << Texts(p, "CodClie").join(u',');
        return out;
    }

    // Owns the report, the datasets, their wrappers and the fields, so the raw pointers below are
    // never deleted by hand. Declared first, it is destroyed after the other members.
    TComponent owner;
    TReport* report = nullptr;
    TMemDataSet* master = nullptr;
    TMemDataSet* empresa = nullptr;
    std::map<QString, TMemDataSet*> byType;
    TMemDataSet* lines = nullptr;
    QList<int> consultarQuerys;  // the client of each call

private:
    // Makes a dataset and the wrapper through which the report sees it. Only the dataset is
    // returned, since the tests and the stubs work with its rows; the wrapper stays with the owner
    // and is reached by its user name.
    TMemDataSet* dataSet(const QString& userName)
    {
        auto* ds = new TMemDataSet(&owner);
        auto* wrapper = new TReportDataSet(&owner);
        wrapper->SetUserName(userName);
        wrapper->SetData(std::make_unique<DataSetReportData>(ds));
        return ds;
    }

    // Takes off blanks at the end only. Blanks at the start or inside belong to what the template
    // prints and stay for the test to see.
    static QString unpadded(QString s)
    {
        while (s.endsWith(u' ')) s.chop(1);
        return s;
    }

    // Searches the lines of all clients for the first one whose chosen member has this code, so
    // one function serves both prototypes and concepts. The pointer stays valid because kLines is
    // constant and lasts for the whole program; null means that no line has the code.
    static const Line* find(int code, int Line::*member)
    {
        for (const auto& [client, list] : kLines)
            for (const Line& l : list)
                if (l.*member == code) return &l;
        return nullptr;
    }
    static QString protName(int code)
    {
        // An unknown code gives an empty name. The conversion is from UTF-8, as the names are
        // plain char literals.
        const Line* l = find(code, &Line::Prot);
        return l ? QString::fromUtf8(l->NomProt) : QString();
    }
    static QString concName(int code)
    {
        const Line* l = find(code, &Line::Conc);
        return l ? QString::fromUtf8(l->NomConc) : QString();
    }

    // What ConsultarQuerys does: the printed client's lines, by type and all together.
    void requery()
    {
        // Reads the master's current row, so the result is right only while the report stands on
        // the client being printed.
        const int client = master->FieldByName("COD_CLIE")->AsInteger();
        const auto it = kLines.find(client);
        // Stands in for a client without an entry, such as 102. It is a named object because the
        // reference below may be bound to it and used until the end of the function.
        const std::vector<Line> none;
        const std::vector<Line>& clientLines = it == kLines.end() ? none : it->second;
        for (auto& [type, ds] : byType) {
            // Only the benefit lines carry their process type.
            const bool benefits = type == u"P";
            QList<TColumnDef> columns = {{"COD_PROT", FieldType::Int32, 0}, {"COD_CONC", FieldType::Int32, 0},
                                         {"TIP_VALO", FieldType::Fixed, 1}, {"VAL_PARA", FieldType::Float, 0},
                                         {"COD_EMPR", FieldType::Int16, 0}};
            // Added as the last column, to match the value added at the end of each row below. The
            // two conditions must stay in step or rows and columns would differ in length.
            if (benefits) columns.append({"TIP_PROC", FieldType::Text, 1});
            std::vector<std::vector<Variant>> rows;
            for (const Line& l : clientLines) {
                if (type != QLatin1String(l.Para)) continue;
                // The values follow the order of the column list above.
                rows.push_back({l.Prot, l.Conc, QString::fromUtf8(l.Valo), l.Valor, kCompany});
                if (benefits) rows.back().push_back(QString::fromUtf8(l.Proc));
            }
            // Done even when there are no rows: this replaces the lines of the client printed
            // before, which would otherwise appear again under this one.
            ds->LoadData(columns, std::move(rows));
        }
        std::vector<std::vector<Variant>> rows;
        // All types together, in the order of kLines. Nothing sorts them here, so the order in
        // that table is what the report receives.
        for (const Line& l : clientLines)
            rows.push_back({kCompany, client, QString::fromUtf8(l.Para), l.Prot, l.Conc, QString::fromUtf8(l.Valo), l.Valor,
                            QString::fromUtf8(l.Proc), l.Orden});
        // Lists the nine data columns in the order the rows were filled. The three names are left
        // out, as OnCalcFields supplies them.
        lines->LoadData({{"COD_EMPR", FieldType::Int16, 0}, {"COD_CLIE", FieldType::Int16, 0}, {"TIP_PARA", FieldType::Fixed, 1},
                         {"COD_PROT", FieldType::Int32, 0}, {"COD_CONC", FieldType::Int32, 0}, {"TIP_VALO", FieldType::Fixed, 1},
                         {"VAL_PARA", FieldType::Float, 0}, {"TIP_PROC", FieldType::Text, 1}, {"REG_ORDE", FieldType::Int32, 0}},
                        std::move(rows));
    }

    // The data module's variables, computed from the current rows as it does.
    void provide(const QString& name, Variant& value)
    {
        // The words for the coded columns. A code that is not in its table gives an empty text,
        // for instance the state of a client without one.
        static const QHash<QString, QString> kEstados = {{"A", "Activo"}, {"I", "Inactivo"}};
        static const QHash<QString, QString> kAdmf = {{"NS", "NS: Nomina + Seguridad Social"},
                                                      {"NP", "NP: Nomina + Seguridad Social + Prestaciones"}};
        static const QHash<QString, QString> kGfac = {{"C", "Tipo Centro de Costo:   "}, {"V", "Tipo Nivel:   "}};
        static const QHash<QString, QString> kWords = {{"V", "Valor"}, {"P", "Porcentaje"}, {"M", "Por Mil"}, {"A", "Tarifa ATEP"}};
        auto m = [this](const char* field) { return master->FieldByName(field)->AsString(); };
        // Any value other than S, a null included, counts as N. Client 102 has no ENT_DOTA and so
        // prints N.
        auto flag = [&](const char* field) { return m(field) == u"S" ? QStringLiteral("S") : QStringLiteral("N"); };
        // A name that matches no branch leaves value as the report passed it in.
        if (name == u"gStCodUsua") value = QStringLiteral("ADMIN");
        else if (name == u"gStNomProg") value = QStringLiteral("ZNmYelvo");
        else if (name == u"gStDateFormat") value = formatSettings().ShortDateFormat;
        else if (name == u"gSmCodEmpr") value = kCompany;
        else if (name == u"gStGraCont") value = flag("GRA_CONT");
        else if (name == u"gStAutRete") value = flag("AUT_RETE");
        else if (name == u"gStEntDota") value = flag("ENT_DOTA");
        else if (name == u"gStEstClie") value = kEstados.value(m("EST_CLIE"));
        else if (name == u"gTipoAdmfac") value = kAdmf.value(m("TIP_ADMF"));
        else if (name == u"gStTipGfac") {
            // Three outcomes: client 101 has C with group 12 and gives "Tipo Centro de Costo:   12
            // NORTE", client 102 has N and gives "Tipo Ninguno", and client 103 has no type and
            // gives an empty text.
            const QString t = m("TIP_GFAC");
            value = kGfac.contains(t) ? kGfac.value(t) + m("COD_GFAC") + QStringLiteral("  ") + m("DtfNmbCOD_GFAC")
                                      : t == u"N" ? QStringLiteral("Tipo Ninguno") : QString();
        } else if (const auto it = byType.find(name.right(1)); it != byType.end()) {
            // The last letter of the name chose this dataset: gStNomProtP reads the benefit lines
            // and gStNomProtA those of type A. The start of the name then picks the column.
            TMemDataSet* ds = it->second;
            // True before the first ConsultarQuerys and for a type the client has no lines of.
            // There is then no current row to read, and the variable is an empty text instead of
            // null.
            const bool none = !ds->Active() || ds->IsEmpty();
            // Reads the row the report's band stands on, so the same variable gives another name
            // as the band moves on through the lines.
            if (name.startsWith(u"gStNomProt")) value = none ? QString() : protName(ds->FieldByName("COD_PROT")->AsInteger());
            else if (name.startsWith(u"gStNomConc")) value = none ? QString() : concName(ds->FieldByName("COD_CONC")->AsInteger());
            else if (name.startsWith(u"gStTipValor")) value = none ? QString() : kWords.value(ds->FieldByName("TIP_VALO")->AsString());
        }
    }
};
