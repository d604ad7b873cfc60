/*
 * Drives one showing of the lookup dialog, from filling its list to the accept. EjecutarCaptura
 * puts the settings and query into the single instance and runs it modally; FormShow then loads
 * the rows and fills CmbCampos with their columns. Typing in edtBusqueda moves the dataset's
 * cursor within those rows, and Datos1DataChange keeps the accept button in step with them. The
 * outcome goes back through the modal result, gBoAceptaDobleClic and errorAlMostrar_, which the
 * runner reads once ShowModal returns.
 */
#include "DLLUFORM.h"
#include "classlib/Field.h"
#include "classlib/MessageService.h"
#include "data/ModuleMessages.h"
#include "rtl/Exceptions.h"
#include "suite/SClientDataSet.h"

#include <QDate>
#include <QScreen>
#include <QStyle>

TCaptura* Captura = nullptr;

namespace {

// Active is tested first, so a closed dataset is never asked for its count.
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
    // Attached after SetDataSet, so nothing that call raises can reach BitBtnAceptar, which does
    // not exist until setupUi has run.
    Datos1->OnDataChange = [this](TComponent* sender, TField* field) { Datos1DataChange(sender, field); };

    ui.setupUi(this);
    SetName(QStringLiteral("Captura"));
    // A dialog frame without system menu or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ui.DBGrid1->SetColorFilaA(Qt::white);
    ui.DBGrid1->SetColorFilaB(palette().color(QPalette::ToolTipBase));
    ui.DBGrid1->SetColorFoco(palette().color(QPalette::Highlight));
    ui.BitBtnAceptar->SetGlyph(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui.BitBtn2->SetGlyph(style()->standardIcon(QStyle::SP_DialogCancelButton));
    ui.BitBtn3->SetGlyph(style()->standardIcon(QStyle::SP_DialogHelpButton));
    ui.SpeedButton1->SetGlyph(style()->standardIcon(QStyle::SP_ArrowRight));
    ui.ZNDBQbe1->SetGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui.ImgZorvan->SetPicture(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(138, 48));
}

TCaptura::~TCaptura()
{
    // The scratch dataset's events reach this dialog: they go before it does.
    CdsTmp->AfterOpen = nullptr;
    Datos1->OnDataChange = nullptr;
    // Done here because the members of this class are already gone when the TForm destructor runs.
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
        // Kept rather than thrown through the show event; mrCancel ends the modal run and
        // EjecutarCaptura rethrows it to its caller.
        errorAlMostrar_ = std::current_exception();
        SetModalResult(mrCancel);
    }
}

void TCaptura::cargarLista()
{
    ui.ZNDBQbe1->SetFlat(false);
    const QDate hoy = QDate::currentDate();
    // Follows today's date: during 2031 it reads "Versión 31.0 2031".
    ui.LblVersion->SetCaption(QStringLiteral("Versión %1.0 %2").arg(hoy.toString(QStringLiteral("yy")),
                                                                  hoy.toString(QStringLiteral("yyyy"))));
    // MostrarLupa sets FBoAbrir when the button's Tag is 0: the query then runs with no added
    // condition, while any other Tag presses ZNDBQbe1 instead.
    if (FBoAbrir)
        ui.ZNDBQbe1->Kquery(QString());
    else
        ui.ZNDBQbe1->Click();

    ui.CmbCampos->Codigos().Clear();
    ui.CmbCampos->ClearItems();
    QStringList titulos;
    for (TField* f : CdsTmp->FieldList()) {
        // Codigos and the visible items must stay parallel, since edtBusquedaChange turns the
        // chosen index into a field name. With three columns and two titles, the third column
        // shows its field name.
        const int i = ui.CmbCampos->Codigos().Add(f->FieldName());
        titulos.append(gSlTitulos && i < gSlTitulos->Count() ? (*gSlTitulos)[i] : f->FieldName());
    }
    ui.CmbCampos->SetItems(titulos);
    ui.CmbCampos->SetItemIndex(0);
    ui.edtBusqueda->SetText(QString());
    ui.edtValor->SetText(QString());
}

void TCaptura::CdsTmpAfterOpen(TDataSet*)
{
    if (gSlTitulos && gSlTitulos->Count() > 0) {
        // Labels are set only when titles and columns match one to one; otherwise the columns keep
        // the labels they had.
        if (gSlTitulos->Count() != CdsTmp->FieldCount())
            messages().ShowMessage(ModuleMessages::TitlesMissing());
        else
            for (int i = 0; i < CdsTmp->FieldCount(); ++i) CdsTmp->Fields(i)->SetDisplayLabel((*gSlTitulos)[i]);
    }
    // The grid lays its columns out again on a change of size.
    ui.DBGrid1->resize(ui.DBGrid1->width() + 1, ui.DBGrid1->height());
    ui.DBGrid1->resize(ui.DBGrid1->width() - 1, ui.DBGrid1->height());
}

// Accepting needs a current row, so the button is enabled only while the query is open and has
// rows.
void TCaptura::Datos1DataChange(TComponent*, TField*) { ui.BitBtnAceptar->setEnabled(tieneFilas(*CdsTmp)); }

void TCaptura::DBGrid1DblClick(TComponent*)
{
    // The grid can be double-clicked whatever the button's state, so the row check is repeated
    // here.
    if (!tieneFilas(*CdsTmp) || aceptado_) return;
    BitBtnAceptarClick(ui.BitBtnAceptar);
    Close();
    // Close does not give mrOk, so this flag is what makes the runner report an accepted row. An
    // accept that throws skips both, leaving the dialog open and the flag false.
    gBoAceptaDobleClic = true;
}

void TCaptura::CmbCamposClick(TComponent*)
{
    ui.edtBusqueda->SetText(QString());
    ui.edtValor->SetText(QString());
}

// Saves the text as it stands before the key takes effect, for edtBusquedaChange to put back.
void TCaptura::edtBusquedaKeyPress(TComponent*, QChar&) { gStUltimaBusqueda = ui.edtBusqueda->Text(); }

void TCaptura::edtBusquedaChange(TComponent*)
{
    const QString texto = ui.edtBusqueda->Text();
    if (texto.isEmpty()) return;
    // A column typed into the box rather than chosen: nothing to search on.
    const int entrada = ui.CmbCampos->ItemIndex();
    if (entrada < 0 || entrada >= ui.CmbCampos->Codigos().Count()) return;
    const QString columna = ui.CmbCampos->Codigos()[entrada];
    Variant clave;
    try {
        // The key takes the type of the column's current value. If "12" was saved and "12x" does
        // not convert, the box returns to "12".
        clave = Variant(texto).ConvertTo(CdsTmp->FieldByName(columna)->Value().type());
    } catch (const EVariantTypeCastError&) {
        // What the column cannot hold is taken back without a word.
        ui.edtBusqueda->SetText(gStUltimaBusqueda);
        ui.edtValor->SetText(QString());
        return;
    }
    // Moves to a row whose value starts with the text, ignoring case: "mad" finds "Madrid". The
    // rows themselves are not filtered.
    CdsTmp->Locate(columna, std::vector<Variant>{clave}, TLocateOption::CaseInsensitive | TLocateOption::PartialKey);
}

void TCaptura::SpeedButton1Click(TComponent*)
{
    // No key press precedes this change, so the text to fall back on is saved here.
    gStUltimaBusqueda = ui.edtBusqueda->Text();
    ui.edtBusqueda->SetText(ui.edtValor->Text());
}
