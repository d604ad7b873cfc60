/*
 * Supplies the visual tests with fixed data and a form that shows it, and records what the form's
 * handlers were asked to do. The module builds its fields in code, hangs validation and text
 * conversion on them, and loads three master rows and five detail rows. The form looks the module
 * up by its root name when FormCreate runs, so the module has to exist by then; otherwise dtsFrm
 * gets no dataset there. Tests read the form's calls list and the module's calculations counter to
 * see which handlers ran and how often rows were calculated.
 */
#pragma once
// A data module with a master and a detail dataset, and a form whose layout
// binds its data-aware controls to them by name, as the module's forms do.
#include "classlib/Application.h"
#include "classlib/DataModule.h"
#include "classlib/DataSource.h"
#include "classlib/Form.h"
#include "classlib/MemDataSet.h"
#include "rtl/Exceptions.h"
#include "ui_DataForm.h"

class TDtmPrueba : public TDataModule {
    Q_OBJECT
public:
    explicit TDtmPrueba(TComponent* owner) : TDataModule(owner)
    {
        SetName("DtmPrueba");
        // The dataset is named before its fields are made, because field() builds each field's
        // name from ds->Name().
        QryMaestro = new TMemDataSet(this);
        QryMaestro->SetName("QryMaestro");
        COD_CLIE = field(QryMaestro, "COD_CLIE", FieldType::Int32);
        NOM_CLIE = field(QryMaestro, "NOM_CLIE", FieldType::Text, 40);
        TIP_GFAC = field(QryMaestro, "TIP_GFAC", FieldType::Fixed, 1);
        TIP_ADMF = field(QryMaestro, "TIP_ADMF", FieldType::Fixed, 2);
        POR_DOT1 = field(QryMaestro, "POR_DOT1", FieldType::Float);
        OBS_ERVA = field(QryMaestro, "OBS_ERVA", FieldType::Text, 200);
        POR_DOT1->SetDisplayLabel("Porcentaje 1");
        // A typed 150 exceeds this limit and is refused, which the range case of the data control
        // tests relies on.
        POR_DOT1->SetMaxValue(100);
        // Throwing is how a value is refused: "-x" raises here, and the field keeps its previous
        // text.
        NOM_CLIE->OnValidate = [](TField* f) {
            if (f->AsString().startsWith(u'-')) throw Exception("Nombre no válido");
        };
        // The administration type is shown and entered as its description.
        TIP_ADMF->OnGetText = [](TField* f, QString& text, bool) {
            text = f->AsString() == "NS" ? "NS: Nomina + Seguridad Social"
                 : f->AsString() == "NP" ? "NP: Nomina + Seguridad Social + Prestaciones" : f->AsString();
        };
        // The inverse of OnGetText: the item "NP: Nomina + Seguridad Social + Prestaciones" is cut
        // to "NP", which fits the field's size of 2.
        TIP_ADMF->OnSetText = [](TField* f, const QString& text) { f->SetAsString(text.left(2)); };
        // The values of a row follow the order of this column list. The null Variant in rows 2 and
        // 3 shows as empty text in the memo.
        QryMaestro->LoadData(
            {{"COD_CLIE", FieldType::Int32, 0}, {"NOM_CLIE", FieldType::Text, 40}, {"TIP_GFAC", FieldType::Fixed, 1},
             {"TIP_ADMF", FieldType::Fixed, 2}, {"POR_DOT1", FieldType::Float, 0}, {"OBS_ERVA", FieldType::Text, 200}},
            {{10, QString("Almacenes La Rebaja"), QString("C"), QString("NS"), 12.5, QString("Cliente antiguo")},
             {20, QString("Transportes del Sur"), QString("V"), QString("NP"), 0.0, Variant()},
             {30, QString("Textiles Andinos"), QString("V"), QString("NS"), 3.0, Variant()}});

        QryDetalle = new TMemDataSet(this);
        QryDetalle->SetName("QryDetalle");
        field(QryDetalle, "REG_ORDE", FieldType::Int16);
        field(QryDetalle, "COD_PROT", FieldType::Int32);
        // Being calculated, this field has no column in LoadDetail; its value comes from
        // OnCalcFields.
        DtfNomProt = field(QryDetalle, "DtfNomProt", FieldType::Text, 30, TFieldKind::Calculated);
        field(QryDetalle, "COD_CONC", FieldType::Int32);
        field(QryDetalle, "TIP_VALO", FieldType::Fixed, 1);
        field(QryDetalle, "VAL_PARA", FieldType::Float);
        QryDetalle->OnCalcFields = [this](TDataSet* ds) {
            // Counted so that a test can tell how many rows a repaint had to calculate.
            ++calculations;
            DtfNomProt->SetAsString("Prototipo " + ds->FieldByName("COD_PROT")->AsString());
        };
        DtsNmFadpa = new TDataSource(this);
        DtsNmFadpa->SetName("DtsNmFadpa");
        DtsNmFadpa->SetDataSet(QryDetalle);
        LoadDetail(5);
    }

    // Derives each row from its number alone, so tests can predict any cell: row 1 is 1, 101,
    // 5001, V, 1.5 and row 2 is 2, 102, 5002, P, 3.0. The prototype code repeats every seven rows,
    // so row 7 gets 100. REG_ORDE is Int16, so row counts should stay within 32767.
    void LoadDetail(int rows)
    {
        std::vector<std::vector<Variant>> data;
        for (int i = 1; i <= rows; ++i)
            data.push_back({i, 100 + i % 7, 5000 + i, QString(i % 2 ? "V" : "P"), 1.5 * i});
        QryDetalle->LoadData({{"REG_ORDE", FieldType::Int16, 0}, {"COD_PROT", FieldType::Int32, 0},
                              {"COD_CONC", FieldType::Int32, 0}, {"TIP_VALO", FieldType::Fixed, 1},
                              {"VAL_PARA", FieldType::Float, 0}},
                             std::move(data));
    }

    TMemDataSet* QryMaestro;
    TMemDataSet* QryDetalle;
    TDataSource* DtsNmFadpa;
    TField *COD_CLIE, *NOM_CLIE, *TIP_GFAC, *TIP_ADMF, *POR_DOT1, *OBS_ERVA, *DtfNomProt;
    int calculations = 0;

private:
    // The module owns the field, and the dataset name is put in front of the field name to keep
    // component names distinct between datasets. The name and kind are set before the field is
    // attached to its dataset.
    TField* field(TDataSet* ds, const char* name, FieldType type, int size = 0, TFieldKind kind = TFieldKind::Data)
    {
        auto* f = new TField(this, type, size);
        f->SetName(ds->Name() + name);
        f->SetFieldName(name);
        f->SetFieldKind(kind);
        f->SetDataSet(ds);
        return f;
    }
};

class TDataForm : public TForm {
    Q_OBJECT
public:
    explicit TDataForm(TComponent* owner) : TForm(owner)
    {
        // Created and named ahead of setupUi, so the source is already there when the layout's
        // names are looked up.
        dtsFrm = new TDataSource(this);
        dtsFrm->SetName("dtsFrm");
        ui.setupUi(this);
    }

    Ui::DataForm ui;
    TDataSource* dtsFrm;
    QStringList calls;

public slots:
    void FormCreate(TComponent*)
    {
        // The cast is unchecked: the root called DtmPrueba must really be a TDtmPrueba.
        if (auto* dtm = static_cast<TDtmPrueba*>(Application->FindRoot("DtmPrueba")))
            dtsFrm->SetDataSet(dtm->QryMaestro);
        // These texts must equal what the module's OnGetText returns, or the combo could not match
        // the field's text to an item.
        ui.cboTiposAdmFac->SetItems({"NS: Nomina + Seguridad Social", "NP: Nomina + Seguridad Social + Prestaciones"});
        struct Column {
            const char* field;
            const char* title;
            int width;
            bool readOnly;
            bool ellipsis;
        };
        // The detail grid's columns, as a form lists them.
        const Column columns[] = {{"REG_ORDE", "Orden", 40, false, false},   {"COD_PROT", "Cód Prototipo", 90, false, true},
                                  {"DtfNomProt", "Prototipo", 150, true, false}, {"COD_CONC", "Cód Concepto", 90, false, true},
                                  {"TIP_VALO", "Tipo Valor", 110, false, false}, {"VAL_PARA", "Valor", 80, false, false}};
        // The order of the list fixes the column indexes the grid tests use, from 0 for REG_ORDE
        // to 5 for VAL_PARA.
        for (const Column& c : columns) {
            TColumn* column = ui.DBGridDetalle->Columns().Add(c.field);
            column->SetTitle(c.title);
            column->SetWidth(c.width);
            column->SetReadOnly(c.readOnly);
            if (c.readOnly) column->SetColor(palette().color(QPalette::Button));
            if (c.ellipsis) column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        }
        // Index 4 is TIP_VALO; it has to move along if the columns above are reordered.
        ui.DBGridDetalle->Columns()[4]->SetPickList({"V - Valor", "P - Porcentaje", "M - Por Mil", "A - Tarifa ATEP"});
    }
    void DBRGTIP_GFACChange(TComponent*) { calls.append("DBRGTIP_GFACChange"); }
    // A null character tells the control to drop the key, so the combo changes only through its
    // list.
    void cboTiposAdmFacKeyPress(TComponent*, QChar& key) { key = QChar(0); }
    void DBGridDetalleEditButtonClick(TComponent*)
    {
        calls.append("EditButtonClick:" + ui.DBGridDetalle->SelectedField()->FieldName());
    }
    void DBGridDetalleKeyPress(TComponent*, QChar& key)
    {
        const QString f = ui.DBGridDetalle->SelectedField()->FieldName();
        // Only TIP_VALO is changed: m becomes M there, while an e typed in VAL_PARA stays as it
        // is.
        if (f == "TIP_VALO" && key >= u'a' && key <= u'z') key = key.toUpper();
    }
    void DBGridDetalleDblClick(TComponent*) { calls.append("DblClick"); }
};
