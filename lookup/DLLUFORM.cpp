#include "DLLUFORM.h"
#include "classlib/Field.h"
#include "classlib/MessageService.h"
#include "rtl/Exceptions.h"
#include "suite/SClientDataSet.h"

#include <QDate>
#include <QScreen>
#include <QStyle>

TCaptura* Captura = nullptr;

namespace {

bool tieneFilas(const TDataSet& ds) { return ds.Active() && ds.RecordCount() > 0; }

}  // namespace

TCaptura::TCaptura(TComponent* owner) : TForm(owner)
{
    // The runner gives the scratch dataset its connection and query per lookup.
    CdsTmp = new SClientDataSet(this);
    CdsTmp->SetName(QStringLiteral("CdsTmp"));
    CdsTmp->SetProviderName(QStringLiteral("DtsPTemporal"));
    CdsTmp->AfterOpen = [this](TDataSet* ds) { CdsTmpAfterOpen(ds); };
    Datos1 = new TDataSource(this);
    Datos1->SetName(QStringLiteral("Datos1"));
    Datos1->SetDataSet(CdsTmp);
    Datos1->OnDataChange = [this](TComponent* sender, TField* field) { Datos1DataChange(sender, field); };

    setupUi(this);
    SetName(QStringLiteral("Captura"));
    // A dialog frame without system menu or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    DBGrid1->SetColorFilaA(Qt::white);
    DBGrid1->SetColorFilaB(palette().color(QPalette::ToolTipBase));
    DBGrid1->SetColorFoco(palette().color(QPalette::Highlight));
    BitBtnAceptar->SetGlyph(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn2->SetGlyph(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn3->SetGlyph(style()->standardIcon(QStyle::SP_DialogHelpButton));
    SpeedButton1->SetGlyph(style()->standardIcon(QStyle::SP_ArrowRight));
    ZNDBQbe1->SetGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ImgZorvan->SetPicture(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(138, 48));
}

TCaptura::~TCaptura()
{
    // The scratch dataset's events reach this dialog: they go before it does.
    CdsTmp->AfterOpen = nullptr;
    Datos1->OnDataChange = nullptr;
    DestroyComponents();
}

void TCaptura::FormShow(TComponent*)
{
    if (const QScreen* pantalla = screen()) {
        QRect marco = frameGeometry();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
    try {
        cargarLista();
    } catch (...) {
        errorAlMostrar_ = std::current_exception();
        SetModalResult(mrCancel);
    }
}

void TCaptura::cargarLista()
{
    ZNDBQbe1->SetFlat(false);
    const QDate hoy = QDate::currentDate();
    LblVersion->SetCaption(QStringLiteral("Versión %1.0 %2").arg(hoy.toString(QStringLiteral("yy")),
                                                                  hoy.toString(QStringLiteral("yyyy"))));
    if (FBoAbrir)
        ZNDBQbe1->Kquery(QString());
    else
        ZNDBQbe1->Click();

    CmbCampos->Codigos().Clear();
    CmbCampos->ClearItems();
    QStringList titulos;
    for (TField* f : CdsTmp->FieldList()) {
        const int i = CmbCampos->Codigos().Add(f->FieldName());
        titulos.append(gSlTitulos && i < gSlTitulos->Count() ? (*gSlTitulos)[i] : f->FieldName());
    }
    CmbCampos->SetItems(titulos);
    CmbCampos->SetItemIndex(0);
    edtBusqueda->SetText(QString());
    edtValor->SetText(QString());
}

void TCaptura::CdsTmpAfterOpen(TDataSet*)
{
    if (gSlTitulos && gSlTitulos->Count() > 0) {
        if (gSlTitulos->Count() != CdsTmp->FieldCount())
            messages().ShowMessage(QStringLiteral("[Error en TITULOS][Falta definicion de titulos]"));
        else
            for (int i = 0; i < CdsTmp->FieldCount(); ++i) CdsTmp->Fields(i)->SetDisplayLabel((*gSlTitulos)[i]);
    }
    // The grid lays its columns out again on a change of size.
    DBGrid1->resize(DBGrid1->width() + 1, DBGrid1->height());
    DBGrid1->resize(DBGrid1->width() - 1, DBGrid1->height());
}

void TCaptura::Datos1DataChange(TComponent*, TField*) { BitBtnAceptar->setEnabled(tieneFilas(*CdsTmp)); }

void TCaptura::DBGrid1DblClick(TComponent*)
{
    if (!tieneFilas(*CdsTmp) || aceptado_) return;
    BitBtnAceptarClick(BitBtnAceptar);
    Close();
    gBoAceptaDobleClic = true;
}

void TCaptura::CmbCamposClick(TComponent*)
{
    edtBusqueda->SetText(QString());
    edtValor->SetText(QString());
}

void TCaptura::edtBusquedaKeyPress(TComponent*, QChar&) { gStUltimaBusqueda = edtBusqueda->Text(); }

void TCaptura::edtBusquedaChange(TComponent*)
{
    const QString texto = edtBusqueda->Text();
    if (texto.isEmpty()) return;
    // A column typed into the box rather than chosen: nothing to search on.
    const int entrada = CmbCampos->ItemIndex();
    if (entrada < 0 || entrada >= CmbCampos->Codigos().Count()) return;
    const QString columna = CmbCampos->Codigos()[entrada];
    Variant clave;
    try {
        clave = Variant(texto).ConvertTo(CdsTmp->FieldByName(columna)->Value().type());
    } catch (const EVariantTypeCastError&) {
        // What the column cannot hold is taken back without a word.
        edtBusqueda->SetText(gStUltimaBusqueda);
        edtValor->SetText(QString());
        return;
    }
    CdsTmp->Locate(columna, std::vector<Variant>{clave}, TLocateOption::CaseInsensitive | TLocateOption::PartialKey);
}

void TCaptura::SpeedButton1Click(TComponent*)
{
    gStUltimaBusqueda = edtBusqueda->Text();
    edtBusqueda->SetText(edtValor->Text());
}
