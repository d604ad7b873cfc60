// The detail-line page: its controls, the filter by tab, process and page,
// the provision grid, the keys, and a pending line that a switch cannot post.
#include "DetailFixture.h"

#include "classlib/Panel.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

namespace {

using DetailPage = DetailTest;

// One choice of tab and process with what the page must then show: the filter text, the REG_ORDE
// values in grid order, and whether the grid is in its provision form.
struct Mode {
    int tab, process;
    const char* filter;
    QList<int> orders;
    bool provision;
};
const Mode kModes[] = {
    {0, 0, "TIP_PARA = 'P' AND TIP_PROC = 'N'", {1, 2, 3}, false},
    {0, 1, "TIP_PARA = 'P' AND TIP_PROC = 'C'", {1, 2, 3}, true},
    {1, 0, "TIP_PARA = 'A' AND TIP_PROC = 'N'", {1, 2}, false},
    {2, 1, "TIP_PARA = 'I' AND TIP_PROC = 'C'", {1}, false},
    {3, 0, "TIP_PARA = 'G' AND TIP_PROC = 'N'", {1}, false},
    {1, 1, "TIP_PARA = 'A' AND TIP_PROC = 'C'", {1}, false},
};

TEST_P(DetailPage, TheGridShowsOneParameterTypeAndProcessAndTurnsIntoTheProvisionGrid)
{
    const QStringList fields{"REG_ORDE", "COD_PROT", "DtfNomProt", "COD_CONC",
                             "DtfNomConc", "TIP_VALO", "VAL_PARA", "PRC_FINA"};
    ASSERT_EQ(Grid()->Columns().Count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Grid()->Columns()[i]->FieldName(), fields[i]);
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.filter);
        // The selection is moved away from the first column before each choice, so the index 0
        // found later shows that the switch reset it.
        Grid()->SetSelectedIndex(3);
        Show(m.tab, m.process);
        EXPECT_EQ(Lines()->Filter(), m.filter);
        EXPECT_TRUE(Lines()->Filtered());
        EXPECT_EQ(form->EvaluaLibroProvision(), m.provision);
        EXPECT_EQ(form->getTipProc(), m.process ? "C" : "N");
        TDBGridColumns& c = Grid()->Columns();
        EXPECT_EQ(c[1]->Title(), m.provision ? "Cód Provisión" : "Cód Prototipo");
        EXPECT_EQ(c[2]->Title(), m.provision ? "Provisión" : "Prototipo");
        EXPECT_EQ(c[5]->Visible(), !m.provision);
        EXPECT_EQ(c[6]->Visible(), !m.provision);
        EXPECT_EQ(Grid()->SelectedIndex(), 0);
        // Shown walks the lines to the end and leaves the cursor there, so it comes after the
        // checks on the grid's state.
        EXPECT_EQ(Shown(), m.orders);
    }
}

TEST_P(DetailPage, TheProcessAppliesTheFilterOnlyOnTheDetailPageAndComingBackAppliesIt)
{
    Show(1, 0);
    // With another page in front, the process choice changes only the combo. The filter keeps 'N'
    // until the detail page returns and then takes the tab and the process together, giving 'A'
    // with 'C'.
    form->ui.PageControl2->setCurrentIndex(0);
    ChooseProcess(1);
    EXPECT_EQ(Lines()->Filter(), "TIP_PARA = 'A' AND TIP_PROC = 'N'");
    ShowDetailPage();
    EXPECT_EQ(Lines()->Filter(), "TIP_PARA = 'A' AND TIP_PROC = 'C'");
    // Pages set in code (the master's set-up does) leave the filter alone.
    ChooseProcess(0);
    form->ui.PageControl2->SetActivePageIndex(0);
    form->ui.PageControl2->SetActivePageIndex(1);
    EXPECT_EQ(Lines()->Filter(), "TIP_PARA = 'A' AND TIP_PROC = 'N'");
}

TEST_P(DetailPage, ControlsSettingsAndLookupButtons)
{
    EXPECT_EQ(form->detalle.TabControlDetalle->Tabs(),
              (QStringList{"Prestaciones", "Administración", "Impuestos", "Gastos Financieros"}));
    EXPECT_EQ(form->detalle.cboTipProc->Items(), (QStringList{"Proceso Normal", "Proceso de Cierre"}));
    EXPECT_EQ(form->detalle.cboTipProc->width(), 231);
    EXPECT_EQ(form->detalle.Panel6->height(), 20);
    EXPECT_EQ(form->detalle.TabControlDetalle->height(), 23);
    EXPECT_EQ(form->detalle.Panel3->height(), 41);
    EXPECT_EQ(form->detalle.Panel5->height(), 145);
    // Qt's bottom() is top plus height minus one, so a panel that fills a page 300 pixels high
    // down to its edge has its bottom at 299.
    EXPECT_EQ(form->detalle.Panel5->geometry().bottom(), form->ui.TabSheet2->height() - 1);
    EXPECT_EQ(Grid()->DataSource(), form->DtsNmFadpa);
    EXPECT_EQ(form->DtsNmFadpa->DataSet(), Lines());
    EXPECT_EQ(form->detalle.ZNavegador1->DataSource(), form->DtsNmFadpa);
    EXPECT_FALSE(form->detalle.ZNavegador1->IsVisible(TNavigateBtn::nbRefresh));
    EXPECT_EQ(form->detalle.ZNavegador1->Button(TNavigateBtn::nbPost)->toolTip(), "Guardar cambios");
    EXPECT_EQ(Grid()->Columns()[5]->PickList(),
              (QStringList{"V - Valor", "P - Porcentaje", "M - Por Mil", "A - Tarifa ATEP"}));
    // Columns 2 and 4 hold the names belonging to the codes in columns 1 and 3. The names cannot
    // be typed; the codes carry the ellipsis that opens the lookup.
    for (int i : {2, 4}) EXPECT_TRUE(Grid()->Columns()[i]->ReadOnly());
    for (int i : {1, 3}) EXPECT_EQ(Grid()->Columns()[i]->ButtonStyle(), TColumnButtonStyle::cbsEllipsis);

    // The three buttons for the lines stay hidden, as the grid's ellipsis runs their lookups; only
    // the dotation button, which writes to the master, is on view. The provision and prototype
    // buttons have the same target, COD_PROT. isVisible() is true only with the form and this page
    // shown, which the fixture sees to.
    const struct {
        TZPField* button;
        const char* variable;
        const char* destino;
        TDataSet* dataSet;
        bool visible;
    } buttons[] = {
        {form->detalle.ZPFldCOD_PROV, "cod_prov", "COD_PROT", Lines(), false},
        {form->detalle.ZPFldCOD_PROT, "cod_prot", "COD_PROT", Lines(), false},
        {form->detalle.ZPFldCOD_CONC, "cod_conc", "COD_CONC", Lines(), false},
        {form->detalle.ZPFldCOD_DOTA, "cod_conc", "COD_DOTA", Master(), true},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button->Name().toStdString());
        EXPECT_EQ(b.button->Variables(), StringList{b.variable});
        EXPECT_EQ(b.button->Destino(), StringList{b.destino});
        EXPECT_EQ(b.button->Titulos(), (StringList{"Código", "Nombre"}));
        EXPECT_EQ(b.button->DataSet(), b.dataSet);
        EXPECT_EQ(b.button->isVisible(), b.visible);
        EXPECT_EQ(b.button->Hint(), "Lupa");
    }
    // Tab order of the dotation: the three percentages, the radio group, the code, the name.
    QList<QWidget*> chain;
    // The focus chain is a ring without an end, so the walk is cut off at 200 widgets.
    for (QWidget* w = form->detalle.DBEdtPOR_DOT1; chain.size() < 200; w = w->nextInFocusChain()) chain << w;
    int last = -1;
    for (QWidget* w : std::initializer_list<QWidget*>{form->detalle.DBEdtPOR_DOT1, form->detalle.DBEdtPOR_DOT2,
                                                      form->detalle.DBEdtPOR_DOT3, form->detalle.DBRGENT_DOTA,
                                                      form->detalle.DBEdtCOD_DOTA, form->detalle.DBEdtDtfNmbCOD_DOTA}) {
        // Only the relative order counts; other widgets may stand in between. The first edit is at
        // 0, above the initial -1, and a widget missing from the chain gives -1 and fails as well.
        EXPECT_GT(chain.indexOf(w), last) << w->objectName().toStdString();
        last = chain.indexOf(w);
    }
}

TEST_P(DetailPage, CombosRefuseTypingAndTheGridCapitalisesTypeAndProcessLetters)
{
    // A plain Qt combo jumps to an entry that begins with the typed letter, and both entries here
    // begin with P, so the index staying at 0 shows that the keys were swallowed. The second combo
    // starts at -1 so that any selection would be noticed.
    QTest::keyClicks(form->detalle.cboTipProc, "pc");
    EXPECT_EQ(form->detalle.cboTipProc->ItemIndex(), 0);
    form->detalle.cboTiposAdmFac->SetItemIndex(-1);
    QTest::keyClicks(form->detalle.cboTiposAdmFac, "np");
    EXPECT_EQ(form->detalle.cboTiposAdmFac->ItemIndex(), -1);

    // Only columns 5 and 7, the value type and the process, turn p and s into capitals. Capitals,
    // digits and ñ pass unchanged there, and columns 3 and 6 leave their letters as typed.
    const struct {
        int column;
        QChar typed, arrives;
    } keys[] = {
        {5, u'p', u'P'}, {7, u's', u'S'}, {5, u'Z', u'Z'}, {5, u'ñ', u'ñ'},
        {7, u'5', u'5'}, {6, u'p', u'p'}, {3, u'a', u'a'},
    };
    ASSERT_TRUE(Grid()->OnKeyPress);
    for (const auto& k : keys) {
        Grid()->SetSelectedIndex(k.column);
        // The handler takes the key by reference and changes it in place, so each case needs its
        // own copy to compare afterwards.
        QChar key = k.typed;
        Grid()->OnKeyPress(Grid(), key);
        EXPECT_EQ(key, k.arrives) << k.column;
    }
}

// A line holding a refused value is left pending while the user switches tab, process and page in
// turn. Each attempt must give the message once and leave the line, its edit and the filter as
// they were.
TEST_P(DetailPage, ASwitchThatCannotPostThePendingLineShowsWhyOnceAndLosesNothing)
{
    // The value goes straight into the table and the lines are read again, so the refusal comes
    // when the switch posts the line, not when the value is typed.
    Run(QStringLiteral("UPDATE NM_FADPA SET VAL_PARA = 150 WHERE COD_CLIE = 101 AND TIP_PARA = 'P' AND REG_ORDE = 1"));
    OpenLines(101);
    Show(0, 0);
    Lines()->Edit();
    // Changing the concept gives the line a pending change, so a switch has something to post.
    Line("COD_CONC")->SetAsInteger(503);
    // Naming std::function for each lambda gives the list a single element type, since every
    // lambda has a type of its own.
    const auto switches = {std::function<void()>([this] { ChooseTab(2); }),
                           std::function<void()>([this] { ChooseProcess(1); }),
                           std::function<void()>([this] { form->ui.PageControl2->setCurrentIndex(0); ShowDetailPage(); })};
    int n = 0;
    for (const auto& choose : switches) {
        SCOPED_TRACE(n++);
        messages_.shown.clear();
        choose();
        EXPECT_EQ(messages_.shown, QStringList{QStringLiteral("El Valor '150' No es válido.")});
        EXPECT_EQ(Lines()->State(), TDataSetState::Edit);
        EXPECT_EQ(Line("COD_CONC")->AsInteger(), 503);
        EXPECT_EQ(Line("REG_ORDE")->AsInteger(), 1);
        EXPECT_EQ(Lines()->Filter(), "TIP_PARA = 'P' AND TIP_PROC = 'N'");
        // Controls left disabled after the failed post would leave the grid no longer following
        // the dataset.
        EXPECT_FALSE(Lines()->ControlsDisabled());
    }
    // Mended, the next switch posts it with the process the combo shows.
    Line("VAL_PARA")->SetAsFloat(50);
    messages_.shown.clear();
    // The tab control kept tab 2 from the first refused switch, so choosing process 0 posts the
    // mended line and then filters on 'I' with 'N', not on the 'P' shown until now.
    ChooseProcess(0);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
    EXPECT_EQ(Lines()->Filter(), "TIP_PARA = 'I' AND TIP_PROC = 'N'");
    EXPECT_EQ(Lines()->State(), TDataSetState::Browse);
}

TEST_P(DetailPage, AnUntouchedNewLineIsDroppedByASwitchAndATypeWithoutValueCannotBeChanged)
{
    Show(1, 0);
    // Nothing is set in the appended line, so the switch has to discard it without a message. The
    // orders 1 and 2 found on coming back show that it was not stored.
    Lines()->Append();
    ChooseTab(2);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
    EXPECT_EQ(Lines()->State(), TDataSetState::Browse);
    ChooseTab(1);
    EXPECT_EQ(Shown(), (QList<int>{1, 2}));

    Run(QStringLiteral("UPDATE NM_FADPA SET TIP_VALO = '1', VAL_PARA = 0 WHERE COD_CLIE = 101 AND TIP_PARA = 'A' "
                       "AND TIP_PROC = 'N' AND REG_ORDE = 2"));
    OpenLines(101);
    Show(1, 0);
    TColumn* tipo = Grid()->Columns()[5];
    // The column's read-only state belongs to the current line, so it has to change with every
    // move. Going back to order 1 shows that the lock set by order 2 is lifted again.
    for (const auto& [orden, fijo] : {std::pair{1, false}, std::pair{2, true}, std::pair{1, false}}) {
        ASSERT_TRUE(Lines()->Locate(QStringLiteral("REG_ORDE"), Variant(orden)));
        EXPECT_EQ(tipo->ReadOnly(), fijo) << orden;
    }
}

// The page at the host's size in both modes, on lines with long names and
// without lines; every visible control stands clear of its siblings and every
// caption fits. The pictures stay in the test's folder for a look.
TEST_P(DetailPage, BothModesRenderWithoutOverlapsOrCutCaptions)
{
    for (const Mode& m : {kModes[0], kModes[1]}) {
        Show(m.tab, m.process);
        // Pending layout and show events are handled first, so that the picture and the geometry
        // below are those of the finished page.
        QApplication::processEvents();
        // The name carries mode and backend, as in detail-provision-sqlite.png, so the four runs
        // do not overwrite one another's pictures.
        const QString file = QDir::current().filePath(QStringLiteral("detail-%1-%2.png")
                                                          .arg(m.provision ? "provision" : "normal")
                                                          .arg(GetParam() == Backend::SQLite ? "sqlite" : "pg"));
        ASSERT_TRUE(form->grab().save(file));
        for (QWidget* box :
             std::initializer_list<QWidget*>{form->ui.TabSheet2, form->detalle.Panel3, form->detalle.Panel5,
                                             form->detalle.GroupBox2, form->detalle.GBDotacion}) {
            // Hidden controls may lie under others, as the lines' lookup buttons can, so only
            // visible direct children are compared. Siblings share one coordinate system, which
            // lets their geometries be intersected as they are.
            QList<QWidget*> shown;
            for (QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisible()) shown << w;
            for (int a = 0; a < shown.size(); ++a)
                for (int b = a + 1; b < shown.size(); ++b)
                    EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                        << shown[a]->objectName().toStdString() << " / " << shown[b]->objectName().toStdString();
            for (QWidget* w : shown) {
                if (auto* l = qobject_cast<QLabel*>(w))
                    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
                if (auto* g = qobject_cast<QGroupBox*>(w))
                    EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()) + 16, g->width())
                        << g->title().toStdString();
            }
        }
        const QHeaderView* h = Grid()->horizontalHeader();
        // Columns hidden in the provision mode have no width to fit a title in and are skipped.
        // For the others the style's header margin is counted on both sides of the text.
        for (int i = 0; i < 8; ++i)
            if (!h->isSectionHidden(i))
                EXPECT_LE(h->fontMetrics().horizontalAdvance(Grid()->model()->headerData(i, Qt::Horizontal).toString()) +
                              2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin),
                          h->sectionSize(i))
                    << i;
    }
}

// A type with more lines than the grid shows: the vertical scroll bar takes
// its room beside the columns, so no column hides behind it and no
// horizontal scroll bar covers the last line shown.
// A tab switch shows every line's names as the catalogues hold them then: a
// prototype or concept renamed meanwhile shows at the next switch.
TEST_P(DetailPage, ASwitchShowsTheNamesAsTheCataloguesHoldThemNow)
{
    Show(1, 0);
    // Grabbing paints the grid, so the text read from the model's first row is what the grid holds
    // once it has been drawn.
    const auto shown = [&](int column) {
        Grid()->grab();
        return Grid()->model()->index(0, column).data().toString();
    };
    const int prototipo = Line("COD_PROT")->AsInteger(), concepto = Line("COD_CONC")->AsInteger();
    // Should the demo data already hold the new name, the check after the switch would pass
    // without any refresh.
    ASSERT_NE(shown(2), "PROTOTIPO NUEVO");
    Run(QStringLiteral("UPDATE NM_TPROT SET NOM_PROT = 'PROTOTIPO NUEVO' WHERE COD_EMPR = 1 AND COD_PROT = %1")
            .arg(prototipo));
    Run(QStringLiteral("UPDATE NM_CONCE SET NOM_CONC = 'CONCEPTO NUEVO' WHERE COD_EMPR = 1 AND COD_CONC = %1")
            .arg(concepto));
    // The renames went past the open lines, so only the switch can bring them in. Tab 0 is drawn
    // in between, so the grid really shows other lines before it comes back.
    ChooseTab(0);
    Grid()->grab();
    ChooseTab(1);
    EXPECT_EQ(shown(2), "PROTOTIPO NUEVO");
    EXPECT_EQ(shown(4), "CONCEPTO NUEVO");
}

TEST_P(DetailPage, ManyLinesKeepEveryColumnInView)
{
    // Orders 10 to 39 add 30 lines to the two that the client already has under this tab and
    // process, more than the grid can show at once.
    for (int order = 10; order < 40; ++order)
        Run(QStringLiteral("INSERT INTO NM_FADPA (COD_EMPR, COD_CLIE, TIP_PARA, COD_PROT, COD_CONC, TIP_VALO, VAL_PARA, "
                           "TIP_PROC, REG_ORDE) VALUES (1, 101, 'A', 10, 601, 'P', 1, 'N', %1)")
                .arg(order));
    OpenLines(101);
    Show(1, 0);
    QApplication::processEvents();
    ASSERT_TRUE(Grid()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Grid()->horizontalScrollBar()->isVisible());
    const QHeaderView* h = Grid()->horizontalHeader();
    const int proceso = 7;  // the last column
    // The right edge of the last column is its position plus its width: at 640 with a width of 60
    // it needs a viewport of at least 700. The viewport leaves out the vertical scroll bar, so a
    // column behind the bar would fail.
    EXPECT_LE(h->sectionViewportPosition(proceso) + h->sectionSize(proceso), Grid()->viewport()->width());
}

OV_DETAIL_BACKENDS(DetailPage);

}  // namespace
