// The keyboard on the main form's pages: Tab runs in each page's order, the
// captions' accelerators work, and the edits of calculated names take no typing.
#include "FormFixture.h"

#include <QRadioButton>
#include <QTest>

namespace {

// Focus and key events need an active window with the pages in view, so the set-up shows the form
// first and then switches from the grid to the record.
class Keyboard : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ShowActive();
        form->MostrarRegistro();
    }

    // The page's control that holds the focus (a radio group for its buttons).
    QString Focused(const QStringList& names) const
    {
        // Walks up from the focused widget to the first ancestor in the list, so a button inside a
        // radio group is reported under the group's name. A stop that is not in the list comes
        // back in angle brackets, which can match no expected name and tells in the failure where
        // the focus went.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (names.contains(w->objectName())) return w->objectName();
        return QApplication::focusWidget() ? "<" + QApplication::focusWidget()->objectName() + ">" : "<none>";
    }
};

// Twelve concepts with three edits each give 36 stops, starting DBEdtPOR_SENA, DBEdtCOD_SENA,
// DBEdtDtfNmbCOD_SENA. The calculated names are stops too, although they take no typing.
QStringList ConceptOrder()
{
    QStringList order;
    for (const char* s : {"SENA", "ICBF", "CAJA", "CESA", "INTE", "PRIM", "SALU", "PENS", "ADPR", "VACA", "SECO", "OTRO"})
        order << QStringLiteral("DBEdtPOR_%1").arg(s) << QStringLiteral("DBEdtCOD_%1").arg(s)
              << QStringLiteral("DBEdtDtfNmbCOD_%1").arg(s);
    return order;
}

TEST_P(Keyboard, TabRunsThroughEachPageInItsOrder)
{
    GoTo(101);  // invoice generation by cost centre: its code is shown
    const struct {
        TTabSheet* page;
        QStringList order;
    } pages[] = {
        {form->ui.TabSheet1,
         {"DBEdtCOD_CLIE", "DBECodForm", "DBEdtNIT_CLIE", "DBEdtDIG_VERI", "DBEdtFEC_INIC", "DBRGEST_CLIE",
          "DBEdtREP_LEGA", "DBEdtGER_ENTE", "DBEdtDIR_CLIE", "DBEdtTEL_CLIE", "DBEdtDIR_IMAI", "DBEdtACT_ECON",
          "DBEdtDIR_SERV", "DBEdtVEN_DEDO", "DBRGGRA_CONT", "DBRGAUT_RETE", "DBEdtDIA_VENC", "DBEdtPRO_LIQU",
          "DBRGTIP_GFAC", "DBEdtCOD_GFAC", "DBEdit2"}},
        {form->ui.TabSheet9, ConceptOrder()},
        {form->ui.TabSheet13, {"DBMemo1", "DBMemo2", "DBEdit1"}},
        {form->ui.TabSheet3, {"DBEdit4", "DBEdit8", "DBEdit5", "DBEdit6", "DBEdit7"}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page->Name().toStdString());
        form->ui.PageControl2->SetActivePage(p.page);
        form->findChild<QWidget*>(p.order.first())->setFocus(Qt::TabFocusReason);
        QStringList visited{Focused(p.order)};
        // The first control is focused by hand, so a page of n controls takes n - 1 tabs. Each key
        // goes to whatever holds the focus at that moment, so one extra or missing stop shifts the
        // rest of the list.
        for (int i = 1; i < p.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << Focused(p.order);
        }
        EXPECT_EQ(visited, p.order);
    }
}

TEST_P(Keyboard, TheCaptionsAcceleratorsReachTheirPagesAndControls)
{
    // The second page is visited first so that Alt+C has something to return from; the first page
    // is already active at the start.
    QTest::keyClick(form, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(form->ui.PageControl2->ActivePage(), form->ui.TabSheet2);
    QTest::keyClick(form, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(form->ui.PageControl2->ActivePage(), form->ui.TabSheet1);
    QTest::keyClick(form, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(form->maestro.cmbEmpresa->hasFocus());
}

// The names come from their catalogues: typing over one changes nothing,
// whether the client is only shown or already being edited.
TEST_P(Keyboard, TheCalculatedNameEditsTakeNoTyping)
{
    GoTo(101);
    const std::pair<TTabSheet*, const char*> names[] = {
        {form->ui.TabSheet1, "DBEDtfNmbFormato"}, {form->ui.TabSheet1, "DBEdtDtfNmbPRO_LIQU"},
        {form->ui.TabSheet1, "DBEdtDtfNmbCOD_GFAC"}, {form->ui.TabSheet1, "DBEdit3"},
        {form->ui.TabSheet9, "DBEdtDtfNmbCOD_SENA"}, {form->ui.TabSheet9, "DBEdtDtfNmbCOD_OTRO"},
    };
    // The browsing pass has to come first: once the master is in edit it stays there for the rest
    // of the test.
    for (bool editing : {false, true}) {
        if (editing) Master()->Edit();
        for (auto [page, name] : names) {
            SCOPED_TRACE(std::string(name) + (editing ? " editing" : ""));
            form->ui.PageControl2->SetActivePage(page);
            auto* edit = form->findChild<TDBEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(edit);
            const QString shown = edit->Field()->AsString();
            edit->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(edit, QStringLiteral("XYZ"));
            QTest::keyClick(edit, Qt::Key_Backspace);
            // Leaving the control is part of the check, since that is when a data-bound edit would
            // hand its text to the field.
            QTest::keyClick(edit, Qt::Key_Tab);
            // While browsing, the keystrokes must not even start an edit of the client.
            EXPECT_EQ(Master()->State(), editing ? TDataSetState::Edit : TDataSetState::Browse);
            EXPECT_EQ(edit->Field()->AsString(), shown);
            EXPECT_EQ(edit->Text().trimmed(), edit->Field()->DisplayText().trimmed());
        }
    }
    // Nothing was really changed, so the edit begun above must post without any message.
    Click(TNavigateBtn::nbPost);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
    EXPECT_EQ(Master()->State(), TDataSetState::Browse);
}

OV_FORM_BACKENDS(Keyboard);

}  // namespace
