// The preview window driven as a user would, on the offscreen platform.
#include "BillingFixture.h"
#include "report/ReportMessages.h"
#include "classlib/Application.h"
#include "common/MessageRecorder.h"
#include "report/JpegExport.h"
#include "report/PdfExport.h"
#include "report/ReportPreview.h"
#include "report/ReportProgress.h"
#include "rtl/Exceptions.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Opens the real preview window and works it through its actions, dialogs and child widgets, found
// by object name or type. ShowAnd is the way in for nearly all the tests: it registers a callback
// for the next modal form, shows the report, and the callback runs the test's steps while the
// window is up. Since modal calls block, whatever has to happen inside one is arranged before the
// call that opens it. Message texts are collected in `messages`, and `calls` counts the script's
// calls, which tells how often the report was prepared.
class Preview : public BillingReport {
protected:
    void SetUp() override
    {
        BillingReport::SetUp();
        // The exporters are handed to Owner(), so this class does not delete them. With their
        // dialogs off, a click on an export button uses the stored file name at once.
        pdf = new TPdfExport(&Owner());
        pdf->SetShowDialog(false);
        jpeg = new TJpegExport(&Owner());
        jpeg->SetShowDialog(false);
    }

    // Shows the report and runs `steps` in its preview, which they must close.
    void ShowAnd(std::function<void(TReportPreview&)> steps)
    {
        bool ran = false;
        // Registered before ShowReport, which does not return until the preview is closed.
        TForm::WhenNextModalShows([&](TForm& form) {
            ran = true;
            auto* preview = dynamic_cast<TReportPreview*>(&form);
            ASSERT_NE(preview, nullptr);
            // A failed ASSERT inside the steps returns only from the steps, so the Close below
            // still runs and the modal window cannot hang the test.
            steps(*preview);
            preview->Close();
        });
        Report().ShowReport(true);
        // Without this a preview that never opened would skip the steps and still pass.
        EXPECT_TRUE(ran);
    }

    static void click(TReportPreview& p, const char* button)
    {
        auto* a = p.findChild<QAction*>(QString::fromLatin1(button));
        // Ends only this helper on an unknown name, before the null action is used; the calling
        // steps go on.
        ASSERT_NE(a, nullptr) << button;
        a->trigger();
    }
    static QString pageLabel(TReportPreview& p)
    {
        // The label is recognised by its text, not by a name; without one the result is an empty
        // string, which matches no expected label.
        for (QLabel* l : p.findChildren<QLabel*>())
            if (l->text().contains("Página")) return l->text().trimmed();
        return {};
    }

    TApplication application;
    MessageRecorder messages;
    TPdfExport* pdf = nullptr;
    TJpegExport* jpeg = nullptr;
    QTemporaryDir dir;
};

TEST_F(Preview, ShowsThePreparedPagesAndPagesThroughThem)
{
    ShowAnd([&](TReportPreview& p) {
        EXPECT_EQ(p.Zoom(), 1.0);
        EXPECT_EQ(p.PageIndex(), 0);
        // The label counts pages from 1, PageIndex from 0.
        EXPECT_EQ(pageLabel(p), "Página 1 de 3");
        click(p, "NextPageButton");
        EXPECT_EQ(pageLabel(p), "Página 2 de 3");
        click(p, "LastPageButton");
        EXPECT_EQ(p.PageIndex(), 2);
        // On the last page, going forward changes nothing.
        click(p, "NextPageButton");
        EXPECT_EQ(p.PageIndex(), 2);
        click(p, "PriorPageButton");
        EXPECT_EQ(p.PageIndex(), 1);
        click(p, "FirstPageButton");
        EXPECT_EQ(p.PageIndex(), 0);

        // At 100 % the paper is Letter at 96 dpi, with the preparation drawn on it.
        QWidget* paper = p.findChild<QScrollArea*>()->widget();
        // The paper widget has a border of 12 pixels on each side, hence 24 in both directions.
        EXPECT_EQ(paper->size(), QSize(816 + 24, 1056 + 24));
        const QImage shot = paper->grab().toImage();
        // Moves past the border and then converts at 96 dpi: the rule at 36 mm is 136 pixels down
        // the page, row 148 of the picture.
        auto ink = [&](double xmm, double ymm) { return qGray(shot.pixel(12 + int(xmm / 25.4 * 96), 12 + int(ymm / 25.4 * 96))) < 100; };
        EXPECT_TRUE(ink(100, 36));   // the first rule
        EXPECT_FALSE(ink(100, 39));  // paper between the rules
        click(p, "ZoomInButton");
        EXPECT_EQ(p.Zoom(), 1.25);
        // Only the page grows with the zoom, not the border: 816 x 1.25 + 24 = 1044.
        EXPECT_EQ(paper->width(), int(816 * 1.25) + 24);
    });
    // Showing prepared afresh: the script ran once per client.
    EXPECT_EQ(calls.size(), 3);
}

// At the window's own width and at the smallest a user can give it, every
// button shows whole in the window, none in an overflow menu.
TEST_F(Preview, EveryButtonShowsWholeAtTheOwnAndTheSmallestWidth)
{
    ShowAnd([&](TReportPreview& p) {
        const struct {
            const char* what;
            // No window gets as small as 1 x 1; asking for it makes Qt stop at the window's
            // minimum size.
            QSize asked;
        } sizes[] = {{"own", QSize(900, 700)}, {"smallest", QSize(1, 1)}};
        for (const auto& s : sizes) {
            SCOPED_TRACE(s.what);
            p.resize(s.asked);
            // Lets the layout settle, since the positions measured below depend on it.
            QApplication::processEvents();
            // The width is checked only for the first size; in the other case it is whatever
            // minimum the window allows.
            if (s.asked.width() == 900) {
                EXPECT_EQ(p.width(), 900);
            }
            QDir().mkpath(QStringLiteral(OV_PREVIEW_OUTPUT));
            p.grab().save(QStringLiteral(OV_PREVIEW_OUTPUT "/preview-%1.png").arg(QString::fromLatin1(s.what)));
            int buttons = 0;
            for (QToolBar* bar : p.findChildren<QToolBar*>()) {
                for (QAction* a : bar->actions()) {
                    QWidget* w = bar->widgetForAction(a);
                    // Separators, and actions without a widget in the bar, are not buttons to
                    // measure.
                    if (a->isSeparator() || !w) continue;
                    SCOPED_TRACE(a->text().toStdString() + w->objectName().toStdString());
                    ++buttons;
                    EXPECT_TRUE(w->isVisible());
                    // The button's corner is translated to window coordinates, so the whole
                    // rectangle has to lie within the window.
                    EXPECT_TRUE(p.rect().contains(QRect(w->mapTo(&p, QPoint(0, 0)), w->size())));
                    EXPECT_GE(w->width(), w->minimumSizeHint().width());
                    // Tool buttons must have their full preferred width, which keeps their content
                    // from being cut; other widgets need only their minimum.
                    if (qobject_cast<QToolButton*>(w)) {
                        EXPECT_GE(w->width(), w->sizeHint().width());
                    }
                }
                // This is the name Qt gives the button that opens a toolbar's overflow menu.
                for (QToolButton* more : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
                    EXPECT_FALSE(more->isVisible());
            }
            // Keeps the loop from passing with hardly any buttons in the bars.
            EXPECT_GE(buttons, 18);
        }
    });
}

TEST_F(Preview, FindsTextsAcrossPages)
{
    ShowAnd([&](TReportPreview& p) {
        // The text is on the third page, so the search has to leave the page on show.
        EXPECT_TRUE(p.Find("obs tres"));
        EXPECT_EQ(p.PageIndex(), 2);
        EXPECT_TRUE(p.Find("PÁGINA: 1"));  // ignoring case, after the last match and round to the first page
        EXPECT_EQ(p.PageIndex(), 0);
        p.findChild<QLineEdit*>("FindText")->setText("no existe");
        click(p, "FindButton");
        EXPECT_EQ(messages.shown, QStringList({ReportMessages::TextNotFound("no existe")}));
    });
}

TEST_F(Preview, ExportButtonsWriteTheFilesAndShowFailures)
{
    pdf->SetFileName(dir.filePath("vista.pdf"));
    // The directory does not exist, so this export is bound to fail.
    jpeg->SetFileName("/nonexistent/dir/vista.jpg");
    ShowAnd([&](TReportPreview& p) {
        click(p, "ExportPDF");
        EXPECT_TRUE(QFile::exists(dir.filePath("vista.pdf")));
        click(p, "ExportJPEG");
        // One message in total: the PDF export before it showed none.
        ASSERT_EQ(messages.shown.size(), 1);
        // The message names the file of the first page, numbered because the report has several
        // pages.
        EXPECT_TRUE(messages.shown.first().contains("/nonexistent/dir/vista_1.jpg"));
        EXPECT_TRUE(p.isVisible());
    });
}

// Answers the next file dialog with `file`.
void answerFileDialog(const QString& file)
{
    // Queued, not run now: it fires inside the event loop of the dialog that the caller opens
    // next. The name is captured by value because this function has returned by then.
    QTimer::singleShot(0, [file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(file);
        // accept is protected in QFileDialog but public in QDialog; being virtual, the file
        // dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

TEST_F(Preview, GoesToAClientFromTheOutlineAndSavesAndLoadsThePreparedPages)
{
    const QString file = dir.filePath("reporte.ovpr");
    ShowAnd([&](TReportPreview& p) {
        auto* outline = p.findChild<QListWidget*>("Outline");
        ASSERT_NE(outline, nullptr);
        EXPECT_FALSE(outline->isVisible());
        click(p, "OutlineButton");
        EXPECT_TRUE(outline->isVisible());
        ASSERT_EQ(outline->count(), 3);
        EXPECT_EQ(outline->item(2)->text(), "Cliente 3");
        // Emits the signal directly, as activating the entry in the list would.
        emit outline->itemActivated(outline->item(2));
        EXPECT_EQ(p.PageIndex(), 2);

        // Must come before the click, which blocks while the file dialog is open.
        answerFileDialog(file);
        click(p, "SaveButton");
        ASSERT_TRUE(QFile::exists(file));
    });
    // Another report, with nothing prepared, shows the saved pages as they were.
    TReport other(&Owner());
    TForm::WhenNextModalShows([&](TForm& form) {
        // The reference cast throws if the form is not a preview, so no null check is needed.
        auto& p = dynamic_cast<TReportPreview&>(form);
        answerFileDialog(file);
        click(p, "LoadButton");
        EXPECT_EQ(pageLabel(p), "Página 1 de 3");
        EXPECT_EQ(p.findChild<QListWidget*>("Outline")->count(), 3);
        p.Close();
    });
    other.ShowPreparedReport();
    // The pages went into the report itself, not only into its window: they are still there after
    // it has closed.
    ASSERT_EQ(other.PreparedPages().PageCount(), 3);
    EXPECT_EQ(other.PreparedPages().Outline, Pages().Outline);
}

TEST_F(Preview, CancelInTheProgressWindowStopsTheWork)
{
    const std::unique_ptr<ReportProgress> progress = ProgressWindow(ReportMessages::Preparing());
    EXPECT_TRUE(progress->Step(1, 1000));
    QProgressDialog* window = nullptr;
    // ProgressWindow returns only the ReportProgress interface, so the dialog is looked up among
    // the top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w)) window = d;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->maximum(), 1000);
    window->findChild<QPushButton*>()->click();
    // Cancelling is noticed at the next Step, whose false tells the worker to stop.
    EXPECT_FALSE(progress->Step(2, 1000));
}

TEST_F(Preview, OffersOnlyTheButtonsItsOptionsAllow)
{
    // Set before showing, because the preview has to open with these options.
    Report().PreviewOptions().Buttons = PreviewButton::Navigator;
    Report().PreviewOptions().Zoom = 2;
    ShowAnd([&](TReportPreview& p) {
        EXPECT_EQ(p.Zoom(), 2.0);
        EXPECT_NE(p.findChild<QAction*>("NextPageButton"), nullptr);
        for (const char* name : {"PrintButton", "ExportPDF", "ZoomInButton", "FindButton", "PageSetupButton", "LoadButton",
                                 "SaveButton", "OutlineButton", "QuickExportButton"})
            EXPECT_EQ(p.findChild<QAction*>(name), nullptr) << name;
    });
}

TEST_F(Preview, PageSetupPreparesAgainOnTheNewPaper)
{
    ShowAnd([&](TReportPreview& p) {
        // Showing the report already made three calls; from here only those of the new preparation
        // count.
        calls.clear();
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto* landscape = dialog->findChild<QRadioButton*>("landscape");
            ASSERT_NE(landscape, nullptr);
            landscape->click();
            static_cast<QDialog*>(dialog)->accept();
        });
        click(p, "PageSetupButton");
        EXPECT_EQ(calls.size(), 3);
    });
    ASSERT_FALSE(Pages().IsEmpty());
    // Letter with its sides swapped: 215.9 x 279.4 mm becomes 279.4 x 215.9.
    EXPECT_EQ(Page(0).Size, QSizeF(279.4, 215.9));
    EXPECT_TRUE(Report().Template().Page.Landscape);
}

// A preparation started from the preview replaces the pages it shows: when it
// fails the preview shows none (and paints without them), when it succeeds
// the new report from its first page.
TEST_F(Preview, AFailedPageSetupLeavesAnEmptyPreviewAndTheNextOneShowsTheNewReport)
{
    // Kept so that the second half of the test can put the working function back.
    const auto handler = Report().OnUserFunction;
    const auto pageSetup = [&](TReportPreview& p, bool landscape) {
        // Queued before the click, which does not return until the dialog has been accepted.
        QTimer::singleShot(0, [landscape] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QRadioButton*>(landscape ? "landscape" : "portrait")->click();
            static_cast<QDialog*>(dialog)->accept();
        });
        click(p, "PageSetupButton");
    };
    ShowAnd([&](TReportPreview& p) {
        ASSERT_TRUE(p.Find("obs tres"));
        // Starting from the last page makes the later return to index 0 a real change.
        ASSERT_EQ(p.PageIndex(), 2);
        // Makes the preparation fail midway, while the script is running.
        Report().OnUserFunction = [](const QString&, const QList<Variant>&) -> Variant { throw EDatabaseError("servidor caído"); };
        pageSetup(p, true);
        // value(0) gives an empty text when nothing was recorded, so the check fails instead of
        // reading past the end.
        EXPECT_EQ(messages.shown.value(0), "servidor caído");
        EXPECT_TRUE(Pages().IsEmpty());
        // After the failure the template has its former orientation again, although the dialog was
        // accepted with landscape.
        EXPECT_FALSE(Report().Template().Page.Landscape);
        EXPECT_EQ(pageLabel(p), "Página 0 de 0");
        // Painting must cope with having no page to draw.
        EXPECT_FALSE(p.findChild<QScrollArea*>()->widget()->grab().isNull());
        EXPECT_EQ(p.findChild<QListWidget*>("Outline")->count(), 0);

        Report().OnUserFunction = handler;
        // Portrait is already set, yet accepting the dialog still prepares the report again.
        pageSetup(p, false);
        EXPECT_EQ(pageLabel(p), "Página 1 de 3");
        EXPECT_EQ(p.PageIndex(), 0);
        EXPECT_EQ(p.findChild<QListWidget*>("Outline")->count(), 3);
        // The earlier search ended on this same text; in the new pages it has to be found again.
        EXPECT_TRUE(p.Find("obs tres"));
        EXPECT_EQ(p.PageIndex(), 2);
    });
}

}  // namespace
