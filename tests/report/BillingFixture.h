#pragma once
// The billing-shaped template over three clients: the first with lines of both
// processes, the second without lines, the third with one line of a null code.
#include "common/PngBlob.h"
#include "BillingTemplate.h"
#include "ReportFixture.h"

#include <QTemporaryDir>
#include <map>

using Rows = std::vector<std::vector<Variant>>;

inline const QStringList kLineColumns = {"TIP_PROC", "TIP_PARA", "NOM_TIPO", "COD_PROT", "NOM_PROT", "TIP_VALO", "VAL_PARA"};

inline std::vector<Variant> line(const char* proc, const char* para, const char* tipo, Variant prot, const char* nomProt, const char* valo,
                          double value)
{
    return {QString::fromUtf8(proc), QString::fromUtf8(para), QString::fromUtf8(tipo), prot, QString::fromUtf8(nomProt),
            QString::fromUtf8(valo), value};
}

class BillingReport : public ReportFixture {
protected:
    void SetUp() override
    {
        empresa = AddData("Empresa", {"NOM_EMPR", "NIT_EMPR", "LOGO"}, {{QStringLiteral("EMPRESA DE PRUEBA"), 900123, Variant()}});
        clientes = AddData("Clientes", {"COD_CLIE", "LIB_APOR", "OBS_ERVA"},
                           {{1, QStringLiteral("S"), QStringLiteral("obs uno")},
                            {2, QStringLiteral("N"), QStringLiteral("obs dos")},
                            {3, Variant(), QStringLiteral("obs tres")}});
        lineas = AddData("Lineas", kLineColumns);
        // The client's lines, ordered by process and parameter type, as the query gives them.
        linesOf[1] = {line("C", "A", "Administracióm", 11, "ADMIN CIERRE", "P", 2.5), line("C", "A", "Administracióm", 12, "OTRA", "V", 10),
                      line("C", "P", "Prestaciones", 21, "PROVISION", "M", 1), line("N", "A", "Administracióm", 13, "ADMIN NORMAL", "P", 3)};
        linesOf[3] = {line("N", "G", "Gastos Financieros", Variant(), "", "V", 1234.5)};

        Report().LoadFromXml(BillingTemplate());
        Report().AddFunction("function ConsultarLineas : Boolean;");
        Report().OnUserFunction = [this](const QString& name, const QList<Variant>& params) {
            calls << name + u'/' + QString::number(params.size());
            lineas->SetRows(linesOf[clientes->FieldValue("COD_CLIE").AsInteger()]);
            return Variant(true);
        };
        Report().OnGetValue = [this](const QString& name, Variant& value) {
            asked << name;
            if (name == u"gStNomProg") value = QStringLiteral("ZPrueba");
        };
    }

    TableData* empresa = nullptr;
    TableData* clientes = nullptr;
    TableData* lineas = nullptr;
    std::map<int, Rows> linesOf;
    QStringList calls;
    QStringList asked;
};

// The billing pages prepared, a red logo in the header, and a folder for files.
class BillingPages : public BillingReport {
protected:
    void SetUp() override
    {
        BillingReport::SetUp();
        empresa->SetRows({{QStringLiteral("EMPRESA DE PRUEBA"), 900123, PngBlob(200, 100, Qt::red)}});
        Report().PrepareReport();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};
