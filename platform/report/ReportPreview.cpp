/*
 * Shows one prepared page at a time on a scrolling desk and turns the toolbar buttons into calls
 * on the report. The constructor builds the window once from the report's options; after that,
 * page, zoom, search and load change the window's state and end in refresh(), which brings the
 * page view, outline and labels into line with it. The pages stay in the report, and refresh()
 * compares PagesVersion() with the version last shown to notice that they were replaced. The match
 * of the last search is kept as a page index and an object index, which mean something only for
 * that same set of pages.
 */
#include "ReportPreview.h"
#include "PageRenderer.h"
#include "Report.h"
#include "ReportExport.h"
#include "ReportMessages.h"
#include "classlib/Application.h"
#include "classlib/MessageService.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr double kScreenPixelsPerInch = 96;
constexpr int kPaperMargin = 12;  // px of desk around the paper
// SetZoom() clamps to these bounds, so the steps are not always reversible: six steps in from 1
// give about 3.81, a seventh stops at 4, and one step out from there gives 3.2.
constexpr double kMinZoom = 0.25, kMaxZoom = 4, kZoomStep = 1.25;
const QString kFileFilter = QStringLiteral("Reporte preparado (*.ovpr)");
}  // namespace

// The paper of one page on the desk. The page is looked up in the report at
// each paint: a preparation may have replaced the pages since it was shown.
class PreviewPageView : public QWidget {
public:
    // Keeps a reference to the report, which must therefore outlive this widget.
    PreviewPageView(const TReport& report, QWidget* parent) : QWidget(parent), report_(report) {}

    // Takes the page index, or -1 for none, and a mark in millimetres on the page, null for no
    // mark. The fixed size is what gives the scroll area its range: a 210 mm wide page at zoom 1
    // is 793 px, plus 12 px of desk on both sides, 817 in all. Without a page just the desk is
    // left, 24 by 24 px.
    void Show(int page, double zoom, const QRectF& mark)
    {
        index_ = page;
        zoom_ = zoom;
        mark_ = mark;
        // The parameter hides the method of the same name, hence this->.
        const PreparedPage* shown = this->page();
        const QSizeF paper = shown ? shown->Size : QSizeF();
        setFixedSize(int(toPixels(paper.width())) + 2 * kPaperMargin, int(toPixels(paper.height())) + 2 * kPaperMargin);
        update();
    }
    // Millimetres to inches to screen pixels at the current zoom, without the desk margin; callers
    // that need widget coordinates add kPaperMargin.
    double toPixels(double mm) const { return mm / 25.4 * kScreenPixelsPerInch * zoom_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        const PreparedPage* shown = page();
        if (!shown) return;
        // From here on the origin is the paper's corner, so page positions need no margin added.
        p.translate(kPaperMargin, kPaperMargin);
        p.fillRect(QRectF(0, 0, toPixels(shown->Size.width()), toPixels(shown->Size.height())), Qt::white);
        RenderPage(p, *shown, kScreenPixelsPerInch * zoom_);
        // Painted after the page and half transparent, so the text found stays readable beneath
        // it.
        if (!mark_.isNull())
            p.fillRect(QRectF(toPixels(mark_.x()), toPixels(mark_.y()), toPixels(mark_.width()), toPixels(mark_.height())),
                       QColor(255, 200, 0, 90));
    }

private:
    // The pointer goes into the report's own list and holds only until the pages are replaced, so
    // use it at once and do not store it. Null when the index is -1 or past the last page.
    const PreparedPage* page() const
    {
        const QList<PreparedPage>& pages = report_.PreparedPages().Pages;
        return index_ >= 0 && index_ < pages.size() ? &pages[index_] : nullptr;
    }

    const TReport& report_;
    int index_ = -1;
    double zoom_ = 1;
    QRectF mark_;
};

TReportPreview::TReportPreview(TReport& report, TComponent* owner) : TForm(owner), report_(report)
{
    // The options decide here which buttons exist; changing them later does not alter a window
    // already open.
    const PreviewOptions& options = report.PreviewOptions();
    zoom_ = std::clamp(options.Zoom, kMinZoom, kMaxZoom);
    SetCaption(QStringLiteral("Vista previa"));
    resize(900, 700);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Two rows: what is done with the report, then how it is read. One row
    // did not fit the window's own width.
    auto newBar = [&](const QString& name) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(name);
        layout->addWidget(bar);
        // refresh() goes through this list to keep the bars wide enough for their labels.
        bars_.append(bar);
        return bar;
    };
    QToolBar* bar = newBar(QStringLiteral("PreviewToolBar"));
    QToolBar* readingBar = newBar(QStringLiteral("PreviewReadingBar"));
    auto* body = new QHBoxLayout;
    layout->addLayout(body);
    outline_ = new QListWidget(this);
    outline_->setObjectName(QStringLiteral("Outline"));
    outline_->setMaximumWidth(240);
    outline_->hide();
    connect(outline_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The list row doubles as the index into Outline, which works because refresh() adds the
        // items in that order. value() returns a default entry for a row out of range, and
        // SetPageIndex() clamps the page it names.
        SetPageIndex(report_.PreparedPages().Outline.value(outline_->row(item)).Page);
    });
    // Passes a click on as an activation, so one click is enough to jump to the page.
    connect(outline_, &QListWidget::itemClicked, outline_, &QListWidget::itemActivated);
    body->addWidget(outline_);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    view_ = new PreviewPageView(report_, scroll_);
    scroll_->setWidget(view_);
    body->addWidget(scroll_);

    // The bar that add() fills. The lambda holds it by reference, so pointing it at the second bar
    // below redirects the later buttons.
    QToolBar* row = bar;
    auto add = [&](const QString& name, const QString& text, std::function<void()> action) {
        QAction* a = row->addAction(text);
        a->setObjectName(name);
        // The slot copies the action instead of capturing by reference, because the constructor's
        // locals are gone by the time a button is pressed.
        connect(a, &QAction::triggered, this, [action] { Guarded(action); });
        return a;
    };
    // Printing prepares the report when it has no pages.
    if (options.Buttons & PreviewButton::Print)
        add(QStringLiteral("PrintButton"), QStringLiteral("Imprimir"), [this] {
            report_.Print();
            refresh();
        });
    if (options.Buttons & PreviewButton::Load) add(QStringLiteral("LoadButton"), QStringLiteral("Abrir"), [this] { Load(); });
    if (options.Buttons & PreviewButton::Save) add(QStringLiteral("SaveButton"), QStringLiteral("Guardar"), [this] { Save(); });
    const QList<TReportExport*> exports = report.Exports();
    if (options.Buttons & PreviewButton::Export) {
        // The buttons hold plain pointers to the exports, so an export has to live as long as its
        // button can be pressed.
        for (TReportExport* e : exports)
            add(QStringLiteral("Export") + e->Caption(), ReportMessages::ExportTo(e->Caption()),
                [this, e] { e->Execute(report_.PreparedPages(), this); });
    }
    // The quick export goes straight to the first export, the one the owner offers first.
    if (options.Buttons & PreviewButton::QuickExport && !exports.isEmpty())
        add(QStringLiteral("QuickExportButton"), QStringLiteral("Exportación rápida"),
            [this, e = exports.first()] { e->Execute(report_.PreparedPages(), this); });
    if (options.Buttons & PreviewButton::PageSetup)
        add(QStringLiteral("PageSetupButton"), QStringLiteral("Configurar página"), [this] { PageSetup(); });
    if (!bar->actions().isEmpty()) bar->addSeparator();
    add(QStringLiteral("CloseButton"), QStringLiteral("Cerrar"), [this] { Close(); });

    row = readingBar;
    if (options.Buttons & PreviewButton::Outline) {
        // The outline starts hidden and the button unchecked, and a press flips both, which keeps
        // them in step.
        QAction* a = add(QStringLiteral("OutlineButton"), QStringLiteral("Índice"), [this] { outline_->setVisible(!outline_->isVisible()); });
        a->setCheckable(true);
    }
    if (options.Buttons & PreviewButton::Zoom) {
        row->addSeparator();
        add(QStringLiteral("ZoomOutButton"), QStringLiteral("Alejar"), [this] { SetZoom(zoom_ / kZoomStep); });
        // Stays null when the zoom buttons are not offered, which is why refresh() tests it, as it
        // does pageLabel_.
        zoomLabel_ = new QLabel(row);
        row->addWidget(zoomLabel_);
        add(QStringLiteral("ZoomInButton"), QStringLiteral("Acercar"), [this] { SetZoom(zoom_ * kZoomStep); });
    }
    if (options.Buttons & PreviewButton::Find) {
        row->addSeparator();
        findEdit_ = new QLineEdit(row);
        findEdit_->setObjectName(QStringLiteral("FindText"));
        findEdit_->setPlaceholderText(QStringLiteral("Buscar"));
        findEdit_->setMaximumWidth(160);
        row->addWidget(findEdit_);
        QAction* find = add(QStringLiteral("FindButton"), QStringLiteral("Buscar"), [this] {
            // An empty search box does nothing, since Find() would return false and bring up a
            // message about no text.
            if (!findEdit_->text().isEmpty() && !Find(findEdit_->text()))
                messages().ShowMessage(ReportMessages::TextNotFound(findEdit_->text()));
        });
        connect(findEdit_, &QLineEdit::returnPressed, find, &QAction::trigger);
    }
    if (options.Buttons & PreviewButton::Navigator) {
        row->addSeparator();
        add(QStringLiteral("FirstPageButton"), QStringLiteral("|<"), [this] { SetPageIndex(0); });
        // No check for the first page is needed: SetPageIndex() clamps -1 to 0, and likewise an
        // index past the end to the last page.
        add(QStringLiteral("PriorPageButton"), QStringLiteral("<"), [this] { SetPageIndex(page_ - 1); });
        pageLabel_ = new QLabel(row);
        row->addWidget(pageLabel_);
        add(QStringLiteral("NextPageButton"), QStringLiteral(">"), [this] { SetPageIndex(page_ + 1); });
        add(QStringLiteral("LastPageButton"), QStringLiteral(">|"), [this] { SetPageIndex(report_.PreparedPages().PageCount() - 1); });
    }
    readingBar->setVisible(!readingBar->actions().isEmpty());
    // Comes last because it uses the view, the outline and the labels created above.
    refresh();
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::SetPageIndex(int index)
{
    const int count = report_.PreparedPages().PageCount();
    // With 7 pages, index 7 becomes 6. The inner max keeps the upper bound from falling to -1 when
    // there are no pages, as std::clamp requires bounds in order; page_ is then 0.
    page_ = std::clamp(index, 0, std::max(0, count - 1));
    refresh();
}

void TReportPreview::SetZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

// The search resumes from the stored match even if the user has since turned to another page or
// typed a different text. A match moves page_ to its page; a failed search leaves page_ alone and
// forgets the old match, so the next one starts at the page shown.
bool TReportPreview::Find(const QString& text)
{
    const QList<PreparedPage>& pages = report_.PreparedPages().Pages;
    if (pages.isEmpty() || text.isEmpty()) return false;
    // Search on from just after the last match (or from the page shown), once round.
    int pageIndex = foundPage_ >= 0 ? foundPage_ : page_;
    int object = foundPage_ >= 0 ? foundObject_ + 1 : 0;
    // One visit more than there are pages, so that the starting page is also searched from its
    // top. With 3 pages and a match at page 1, object 4, the order is page 1 from object 5, page
    // 2, page 0, then page 1 from object 0, which finds a sole match again.
    for (int visited = 0; visited <= pages.size(); ++visited) {
        const QList<PlacedObject>& objects = pages[pageIndex].Objects;
        for (; object < objects.size(); ++object) {
            // Objects other than texts give null here and are passed over.
            const auto* t = std::get_if<PlacedText>(&objects[object]);
            if (t && t->Text().contains(text, Qt::CaseInsensitive)) {
                foundPage_ = pageIndex;
                foundObject_ = object;
                page_ = pageIndex;
                refresh();
                return true;
            }
        }
        pageIndex = (pageIndex + 1) % int(pages.size());
        object = 0;
    }
    foundPage_ = foundObject_ = -1;
    refresh();
    return false;
}

// Works on copies of the settings, so cancelling the dialog leaves the template as it was.
void TReportPreview::PageSetup()
{
    const PageSettings current = report_.Template().Page;
    QPrinter printer;
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(current.Width, current.Height), QPageSize::Millimeter),
                                      current.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(current.LeftMargin, current.TopMargin, current.RightMargin, current.BottomMargin),
                                      QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const QPageLayout chosen = printer.pageLayout();
    PageSettings page = current;
    const QSizeF size = chosen.pageSize().size(QPageSize::Millimeter);
    // The template stores the sheet in portrait and the orientation apart, so the shorter side is
    // the width: 297 by 210 is stored as width 210, height 297.
    page.Width = std::min(size.width(), size.height());
    page.Height = std::max(size.width(), size.height());
    page.Landscape = chosen.orientation() == QPageLayout::Landscape;
    const QMarginsF m = chosen.margins(QPageLayout::Millimeter);
    page.LeftMargin = m.left();
    page.TopMargin = m.top();
    page.RightMargin = m.right();
    page.BottomMargin = m.bottom();
    report_.SetPage(page);
    try {
        report_.PrepareReport(true);
    } catch (...) {
        // Puts the old paper back, so the template does not keep settings its preparation failed
        // with, then shows the pages the report holds now before the error travels on.
        report_.SetPage(current);
        refresh();
        throw;
    }
    refresh();
}

void TReportPreview::Save()
{
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Guardar el reporte preparado"), QString(), kFileFilter);
    // The name is empty when the user cancels the dialog.
    if (!file.isEmpty()) report_.SavePreparedReport(file);
}

void TReportPreview::Load()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir un reporte preparado"), QString(), kFileFilter);
    if (file.isEmpty()) return;
    report_.LoadPreparedReport(file);
    refresh();
}

void TReportPreview::refresh()
{
    const PreparedReport& pages = report_.PreparedPages();
    // The stored version starts with all bits set, so the first call normally takes this branch
    // and fills the outline.
    if (shownVersion_ != report_.PagesVersion()) {
        // Other pages: the first of them, with their outline, nothing found yet.
        shownVersion_ = report_.PagesVersion();
        outline_->clear();
        for (const OutlineEntry& e : pages.Outline) outline_->addItem(e.Text);
        page_ = 0;
        foundPage_ = foundObject_ = -1;
    }
    // page_ is a valid index here because SetPageIndex() clamps it and new pages reset it to 0.
    // That relies on PagesVersion() changing whenever the pages do.
    const PreparedPage* page = pages.IsEmpty() ? nullptr : &pages.Pages[page_];
    QRectF mark;
    // std::get would throw on another kind of object, but Find() stores the index of a text only.
    // The mark goes away when another page is shown and returns with its own page.
    if (page && foundPage_ == page_ && foundObject_ >= 0) mark = std::get<PlacedText>(page->Objects[foundObject_]).Rect;
    view_->Show(page ? page_ : -1, zoom_, mark);
    // Must follow Show(), which gives the view the zoom that toPixels() uses and the size being
    // scrolled. The margin turns page positions into widget ones.
    if (!mark.isNull()) scroll_->ensureVisible(int(view_->toPixels(mark.center().x())) + kPaperMargin, int(view_->toPixels(mark.center().y())) + kPaperMargin);
    // Counts from 1 for the reader, and shows 0 of 0 without pages.
    if (pageLabel_) pageLabel_->setText(QStringLiteral(" Página %1 de %2 ").arg(pages.IsEmpty() ? 0 : page_ + 1).arg(pages.PageCount()));
    if (zoomLabel_) zoomLabel_->setText(QStringLiteral(" %1 % ").arg(qRound(zoom_ * 100)));
    // A row is never narrower than its buttons, whose labels just changed: no
    // button is cut or hidden whatever width the window is given.
    for (QToolBar* bar : bars_) bar->setMinimumWidth(bar->sizeHint().width());
}
