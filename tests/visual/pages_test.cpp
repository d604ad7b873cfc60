// Pages: only the active page shows, the page left is hidden, a page without
// a tab can be made active in code, and OnChange reports only the user's choice.
#include "ClientForm.h"
#include "VisualFixture.h"

#include <QTabBar>
#include <QTest>

namespace {

class Pages : public VisualTest {
protected:
    void SetUp() override
    {
        app->CreateForm(form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        form->calls.clear();
    }
    void clickTab(QTabBar* bar, int index) { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center()); }

    TClientForm* form = nullptr;
};

TEST_F(Pages, OnlyTheActivePageShowsAndATablessPageCanBeActivatedInCode)
{
    TPageControl* pc = form->ui.PageControl2;
    TTabSheet* sheet1 = form->ui.TabSheet1;
    TTabSheet* sheet9 = form->ui.TabSheet9;
    EXPECT_EQ(pc->ActivePage(), sheet1);
    EXPECT_FALSE(sheet9->TabVisible());
    EXPECT_FALSE(pc->tabBar()->isTabVisible(sheet9->PageIndex()));
    EXPECT_FALSE(sheet9->Visible());
    EXPECT_EQ(sheet9->Caption(), "Conceptos");

    pc->SetActivePage(sheet9);
    EXPECT_EQ(pc->ActivePage(), sheet9);
    EXPECT_EQ(pc->ActivePageIndex(), 2);
    EXPECT_TRUE(sheet9->Visible());
    EXPECT_TRUE(sheet9->isVisible());
    EXPECT_FALSE(sheet1->Visible());
    EXPECT_FALSE(pc->tabBar()->isTabVisible(2));

    pc->SetActivePageIndex(0);
    EXPECT_EQ(pc->ActivePage(), sheet1);
    EXPECT_TRUE(sheet1->isVisible());
    EXPECT_FALSE(sheet9->Visible());
    EXPECT_TRUE(form->calls.isEmpty()) << form->calls.join(',').toStdString();
}

TEST_F(Pages, AHiddenPageMadeVisibleStaysSoUntilAPageChangeLeavesIt)
{
    TPageControl* pc = form->ui.PageControl2;
    TTabSheet* sheet9 = form->ui.TabSheet9;
    sheet9->SetVisible(true);
    EXPECT_TRUE(sheet9->Visible());
    EXPECT_FALSE(sheet9->TabVisible());
    EXPECT_EQ(pc->ActivePage(), form->ui.TabSheet1);

    // Selecting it and then the first page leaves it hidden behind the first.
    pc->SetActivePage(sheet9);
    pc->SetActivePage(form->ui.TabSheet1);
    EXPECT_FALSE(sheet9->Visible());
    EXPECT_TRUE(form->ui.TabSheet1->isVisible());
}

// With a page without a tab active, the tab bar draws only the tabs it shows:
// the hidden tab's caption must not change a pixel of it.
TEST_F(Pages, AnActivePageWithoutATabLeavesNoTraceOnTheTabBar)
{
    TPageControl* pc = form->ui.PageControl2;
    TTabSheet* sheet9 = form->ui.TabSheet9;
    pc->SetActivePage(sheet9);
    QTabBar* bar = pc->tabBar();
    const QImage withCaption = bar->grab().toImage();
    bar->setTabText(sheet9->PageIndex(), QString());
    const QImage withoutCaption = bar->grab().toImage();
    EXPECT_TRUE(withCaption == withoutCaption);
}

TEST_F(Pages, ADisabledPageDisablesItsControls)
{
    TTabSheet* sheet9 = form->ui.TabSheet9;
    sheet9->SetEnabled(false);
    form->ui.PageControl2->SetActivePage(sheet9);
    EXPECT_FALSE(sheet9->Enabled());
    EXPECT_FALSE(form->ui.DBEdtPOR_SENA->isEnabled());
    EXPECT_TRUE(form->ui.DBEdtPOR_SENA->Enabled());
}

TEST_F(Pages, TheUsersChoiceOfPageOrTabRaisesOnChange)
{
    TPageControl* pc = form->ui.PageControl2;
    clickTab(pc->tabBar(), 1);
    EXPECT_EQ(pc->ActivePage(), form->ui.TabSheet2);
    EXPECT_EQ(form->calls, QStringList{"PageControl2Change"});

    TTabControl* tabs = form->ui.TabControlDetalle;
    EXPECT_EQ(tabs->Tabs().size(), 4);
    EXPECT_EQ(tabs->TabIndex(), 0);
    tabs->SetTabIndex(3);
    EXPECT_EQ(form->calls.size(), 1);
    clickTab(tabs, 2);
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(form->calls.last(), "TabControlDetalleChange");
}

}  // namespace
