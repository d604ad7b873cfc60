// The main form's pages in the record area of the frame, and the
// invoice-generation section that follows the client's type.
#include "FormFixture.h"

#include "suite/ZnFecha.h"

namespace {

using Pages = FormTest;

// The array below lists the pages in tab order, and each page is checked by its index, by identity
// and by name, so moving a page fails the test even if all five are still there.
TEST_P(Pages, FivePagesInTheRecordAreaTheConceptsPageWithoutTab)
{
    EXPECT_EQ(form->ui.PageControl2->parentWidget(), form->maestro.ScBFrm->Content());
    const struct {
        TTabSheet* page;
        const char* name;
        QString caption;
        bool tab;
    } pages[] = {
        {form->ui.TabSheet1, "TabSheet1", QStringLiteral("Información Específica del &Cliente"), true},
        {form->ui.TabSheet2, "TabSheet2", QStringLiteral("&Detalle de Facturación"), true},
        {form->ui.TabSheet9, "TabSheet9", QStringLiteral("Conceptos"), false},
        {form->ui.TabSheet13, "TabSheet13", QStringLiteral("Observaciones"), true},
        {form->ui.TabSheet3, "TabSheet3", QStringLiteral("Cuentas Merak"), true},
    };
    // Fatal on purpose: the loop below asks for pages 0 to 4, so a wrong count has to stop the
    // test first.
    ASSERT_EQ(form->ui.PageControl2->PageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(pages[i].name);
        EXPECT_EQ(form->ui.PageControl2->Pages(i), pages[i].page);
        EXPECT_EQ(pages[i].page->Name(), QString::fromLatin1(pages[i].name));
        EXPECT_EQ(pages[i].page->Caption(), pages[i].caption);
        // A page without a tab still holds its place: Conceptos is the page at index 2 with its
        // tab hidden, and Observaciones stays at index 3.
        EXPECT_EQ(form->ui.PageControl2->isTabVisible(i), pages[i].tab);
    }
    // Nothing in this test picks a page, so this is the one active when the form comes up.
    EXPECT_EQ(form->ui.PageControl2->ActivePage(), form->ui.TabSheet1);
}

// What the section shows, by the master's state and the type.
struct View {
    // The views below are filled by position, so the order of these flags matters: swapping level
    // and costCentre would silently exchange the two views.
    bool label, code, name, level, costCentre;
};
// The two visible views share label, code and name, and differ only in which of the two lookup
// fields stands beside them.
constexpr View kCostCentre{true, true, true, false, true};
constexpr View kLevel{true, true, true, true, false};
constexpr View kHidden{false, false, false, false, false};

// The checks are not fatal, so one wrong view reports every control that differs; the caller's
// SCOPED_TRACE tells which case it was.
void ExpectView(const TFrmNmYelvo& f, const View& v)
{
    EXPECT_EQ(f.ui.LblCodigoFact->Visible(), v.label);
    EXPECT_EQ(f.ui.DBEdtCOD_GFAC->Visible(), v.code);
    EXPECT_EQ(f.ui.DBEdtDtfNmbCOD_GFAC->Visible(), v.name);
    EXPECT_EQ(f.ui.ZPFldCOD_GFAC_NIVE->Visible(), v.level);
    EXPECT_EQ(f.ui.ZPFldCOD_GFAC_CCOS->Visible(), v.costCentre);
}

TEST_P(Pages, OutsideEditTheStoredTypeChoosesTheViewAndTheCodeStays)
{
    // The order of the cases matters. C sets its caption first, V replaces it, and the three
    // hidden cases then find the one V left. The small "c" shows that the stored letter is
    // compared with its case, and the empty Variant stands for a client with no type.
    const struct {
        Variant tipo;
        View view;
        const char* caption;
    } cases[] = {
        {Variant(QStringLiteral("C")), kCostCentre, "Código Centro de Costo"},
        {Variant(QStringLiteral("V")), kLevel, "Código Nivel"},
        {Variant(QStringLiteral("N")), kHidden, "Código Nivel"},
        {Variant(QStringLiteral("c")), kHidden, "Código Nivel"},
        {Variant(), kHidden, "Código Nivel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo.AsString().toStdString());
        Master()->Edit();
        Field("TIP_GFAC")->SetValue(c.tipo);
        // Set after the type, so that 101 is what gets posted whatever the change of type does to
        // the code.
        Field("COD_GFAC")->SetAsInteger(101);
        Master()->Post();
        // Called after Post, with the master out of edit: here the call may only choose the view,
        // and the code must still be 101 below.
        form->ValidarFacturas();
        ExpectView(*form, c.view);
        // A hidden view keeps the caption of the last view that set one.
        EXPECT_EQ(form->ui.LblCodigoFact->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(Field("COD_GFAC")->AsInteger(), 101);
    }
}

TEST_P(Pages, PickingATypeWhileEditingEmptiesTheCode)
{
    // Stores type N first, so the first pick, Centro de Costo, is a real change whatever type the
    // client had.
    Master()->Edit();
    Field("TIP_GFAC")->SetAsString(QStringLiteral("N"));
    Master()->Post();
    Master()->Edit();
    Field("COD_GFAC")->SetAsInteger(101);
    // Items 0, 1 and 2 are the buttons for C, V and N. Each pick differs from the one before, so
    // every click changes the type: N to C, C to V, V to C, C to N, N to V.
    const struct {
        int item;
        View view;
    } picks[] = {{0, kCostCentre}, {1, kLevel}, {0, kCostCentre}, {2, kHidden}, {1, kLevel}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.item);
        form->ui.DBRGTIP_GFAC->Button(p.item)->click();
        ExpectView(*form, p.view);
        EXPECT_TRUE(Field("COD_GFAC")->IsNull());
        // Fills the code again, or the next pick would find it already null and the check would
        // prove nothing.
        Field("COD_GFAC")->SetAsInteger(101);
    }
}

TEST_P(Pages, AClosedMasterShowsTheHiddenView)
{
    // With the dataset closed there is no current type to read, and the call must still settle on
    // the hidden view.
    Master()->Close();
    form->ValidarFacturas();
    ExpectView(*form, kHidden);
}

// What the pages' tables fix: label texts and the controls they lead to,
// radio groups with their padded captions and stored values, and the widths
// and tab stops the tables give.
TEST_P(Pages, LabelsRadioGroupsAndEditsStandAsTheirTablesSay)
{
    // Compares the whole text, so "Código" does not find "Código Inactivo"; null when no label has
    // the text.
    const auto label = [&](const QString& text) -> TLabel* {
        for (TLabel* l : form->findChildren<TLabel*>())
            if (l->text() == text) return l;
        return nullptr;
    };
    const std::pair<const char*, const char*> links[] = {
        {"Código", "DBEdtCOD_CLIE"},          {"Telefóno", "DBEdtTEL_CLIE"},
        {"Digito Verificación", "DBEdtDIG_VERI"}, {"Fecha Inicio Negociación", "DBEdtFEC_INIC"},
        {"Días para Venc. Factura", "DBEdtDIA_VENC"}, {"Prefijo Numeración", "DBEdit2"},
        {"Concepto Caja Compensación", "DBEdtCOD_CAJA"}, {"Concepto ARP", "DBEdtCOD_ADPR"},
        {"Código Inactivo", "DBEdit1"},
        // No link: these labels only name what stands below them.
        {"Observaciones", nullptr}, {"Descripción Inactivación", nullptr},
        {"Sucursal Maestro Contable", nullptr}, {"Tipo de Op. Contab. Anexos", nullptr},
    };
    for (auto [text, buddy] : links) {
        TLabel* l = label(QString::fromUtf8(text));
        ASSERT_TRUE(l) << text;
        // A label without a buddy and a null in the table both become an empty string, so
        // "Observaciones" passes only while it leads nowhere.
        EXPECT_EQ(l->buddy() ? l->buddy()->objectName() : QString(), QString::fromLatin1(buddy ? buddy : "")) << text;
    }
    // Items and values pair up by position: in the Tipo group the second button, Nivel, stores V.
    const struct {
        TDBRadioGroup* group;
        const char* caption;
        QStringList items, values;
        int columns;
    } groups[] = {
        {form->ui.DBRGEST_CLIE, "  Estado  ", {"Activo", "Inactivo"}, {"A", "I"}, 2},
        {form->ui.DBRGGRA_CONT, "  Gran Contribuyente  ", {"Si", "No"}, {"S", "N"}, 2},
        {form->ui.DBRGAUT_RETE, "  Autoretenedor  ", {"Si", "No"}, {"S", "N"}, 2},
        {form->ui.DBRGTIP_GFAC, "  Tipo  ", {"Centro de Costo", "Nivel", "Ninguno"}, {"C", "V", "N"}, 3},
    };
    for (const auto& g : groups) {
        // These captions are plain ASCII, so fromLatin1 is enough; the label texts above carry
        // accents and need fromUtf8. The padding spaces are part of the comparison.
        EXPECT_EQ(g.group->Caption(), QString::fromLatin1(g.caption));
        EXPECT_EQ(g.group->Items(), g.items);
        EXPECT_EQ(g.group->Values(), g.values);
        EXPECT_EQ(g.group->Columns(), g.columns);
    }
    EXPECT_EQ(form->ui.GroupBox1->Caption(), QStringLiteral("  Facturas  "));
    const struct {
        const char* edit;
        int width;
        bool tabStop;
    } edits[] = {
        {"DBEdtCOD_CLIE", 64, true},    {"DBEdtNOM_CLIE", 544, false},      {"DBEDtfNmbFormato", 544, false},
        {"DBEdtPRO_LIQU", 64, true},    {"DBEdtDtfNmbPRO_LIQU", 244, false}, {"DBEdit3", 244, false},
        {"DBEdtCOD_GFAC", 64, true},    {"DBEdtDtfNmbCOD_GFAC", 215, false}, {"DBEdtPOR_SENA", 50, true},
        {"DBEdtCOD_SENA", 45, true},    {"DBEdtDtfNmbCOD_SENA", 220, true},  {"DBEdit1", 64, true},
        {"DBEdit4", 94, true},          {"DBEdit6", 94, true},
    };
    for (const auto& e : edits) {
        // Looks up by type as well as name, so a control that keeps its name but is no longer a
        // TDBEdit comes back null and stops the test at the next line.
        auto* edit = form->findChild<TDBEdit*>(QString::fromLatin1(e.edit));
        ASSERT_TRUE(edit) << e.edit;
        EXPECT_EQ(edit->width(), e.width) << e.edit;
        EXPECT_EQ(edit->TabStop(), e.tabStop) << e.edit;
    }
    EXPECT_EQ(form->ui.DBMemo1->height(), 89);
    EXPECT_EQ(form->ui.DBMemo2->height(), 89);
    EXPECT_EQ(form->ui.ZnFecha1->DatField(), u"FEC_INIC");
    EXPECT_EQ(form->ui.ZnFecha1->DataSource(), form->dtsFrm);
    EXPECT_EQ(form->ui.ZnFecha1->Hint(), u"Fecha");
}

OV_FORM_BACKENDS(Pages);

}  // namespace
