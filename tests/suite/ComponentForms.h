/*
 * Builds a form in code whose controls find their datasets and handlers by name, through text held
 * in properties. The constructor creates and names the data objects first, then gives the controls
 * strings such as "QryMaestro" and "DtsFechas" that have to match those names exactly. The date
 * button and the grid share one data source over a three-row memory dataset, so moving its cursor
 * affects both. The two invokable handlers append to one list of calls, from which a test reads
 * which events arrived and in what order.
 */
#pragma once
// A form holding the suite's components with the settings a layout gives
// them (dynamic properties, as uic writes them), bound by the binding step.
#include "classlib/DataSource.h"
#include "classlib/Field.h"
#include "classlib/Form.h"
#include "classlib/MemDataSet.h"
#include "remote/ClientDataSet.h"
#include "suite/ZPField.h"
#include "suite/ZnCmbCodigo.h"
#include "suite/ZnFecha.h"
#include "suite/ZorvanDBgrid.h"

class TFrmComponentes : public TForm {
    Q_OBJECT
public:
    explicit TFrmComponentes(TComponent* owner) : TForm(owner)
    {
        setObjectName(QStringLiteral("FrmComponentes"));
        Conexion = new TRemoteServer(this);
        Conexion->SetName(QStringLiteral("Conexion"));
        QryMaestro = new TClientDataSet(this);
        QryMaestro->SetName(QStringLiteral("QryMaestro"));
        QryMaestro->SetRemoteServer(Conexion);
        QryFechas = new TMemDataSet(this);
        QryFechas->SetName(QStringLiteral("QryFechas"));
        // Row 1 carries a date and rows 2 and 3 are null, so the date button can be tried on both
        // kinds of value. Three rows also let the grid show both row colours beside the current
        // one.
        QryFechas->LoadData({{"COD", FieldType::Int32, 0}, {"FEC", FieldType::DateTime, 0}},
                            {{1, QDateTime(QDate(2024, 3, 15), QTime(0, 0))}, {2, Variant()}, {3, Variant()}});
        DtsFechas = new TDataSource(this);
        DtsFechas->SetName(QStringLiteral("DtsFechas"));
        DtsFechas->SetDataSet(QryFechas);

        ZPFldCOD_CONC = new TZPField(this);
        ZPFldCOD_CONC->setObjectName(QStringLiteral("ZPFldCOD_CONC"));
        const std::pair<const char*, QVariant> lookup[] = {
            {"SQL", QStringList{"SELECT COD_CONC, NOM_CONC FROM NM_CONCE"}},
            {"Variables", QStringList{"cod_conc"}},
            {"Destino", QStringList{"COD_CONC"}},
            {"Titulos", QStringList{"Código", "Nombre"}},
            {"Titulo", QStringLiteral("Lista de Conceptos")},
            {"DataBaseName", QStringLiteral("DBZorvan")},
            {"DataSet", QStringLiteral("QryMaestro")},
            {"Hint", QStringLiteral("Lupa")},
            {"OnClick", QStringLiteral("ZPFldCOD_CONCClick")},
            {"AssignSQL", QStringLiteral("ZPFldCOD_CONCAssignSQL")},
        };
        // The values for DataSet, OnClick and AssignSQL are names in plain text, so the compiler
        // can't catch a misspelt one; it shows only when the binding is tested.
        for (const auto& [name, value] : lookup) ZPFldCOD_CONC->setProperty(name, value);

        CmbCampos = new TZnCmbCodigo(this);
        CmbCampos->setObjectName(QStringLiteral("CmbCampos"));
        CmbCampos->setProperty("Codigos", QStringList{"COD_CONC", "NOM_CONC"});

        ZnFecha1 = new TZnFecha(this);
        ZnFecha1->setObjectName(QStringLiteral("ZnFecha1"));
        ZnFecha1->setProperty("DataSource", QStringLiteral("DtsFechas"));
        ZnFecha1->setProperty("DatField", QStringLiteral("FEC"));

        DBGrid1 = new TZorvanDBgrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setProperty("DataSource", QStringLiteral("DtsFechas"));
        DBGrid1->setGeometry(0, 40, 300, 200);
    }

    TRemoteServer* Conexion;
    TClientDataSet* QryMaestro;
    TMemDataSet* QryFechas;
    TDataSource* DtsFechas;
    TZPField* ZPFldCOD_CONC;
    TZnCmbCodigo* CmbCampos;
    TZnFecha* ZnFecha1;
    TZorvanDBgrid* DBGrid1;
    QStringList calls;

    // Has to stay invokable under this exact name, because the OnClick text above is the only link
    // to it. A click on the lookup button records "Click:ZPFldCOD_CONC".
    Q_INVOKABLE void ZPFldCOD_CONCClick(TComponent* Sender) { calls << QStringLiteral("Click:") + Sender->Name(); }
    Q_INVOKABLE void ZPFldCOD_CONCAssignSQL(TComponent* Sender) { calls << QStringLiteral("AssignSQL:") + Sender->Name(); }
};
