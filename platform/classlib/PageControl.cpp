#include "PageControl.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

TPageControl* TTabSheet::PageControl() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* pc = qobject_cast<TPageControl*>(w)) return pc;
    return nullptr;
}

int TTabSheet::PageIndex() const
{
    const TPageControl* pc = PageControl();
    return pc ? pc->indexOf(const_cast<TTabSheet*>(this)) : -1;
}

QString TTabSheet::Caption() const
{
    const TPageControl* pc = PageControl();
    return pc ? pc->tabText(PageIndex()) : QString();
}

void TTabSheet::SetCaption(const QString& caption)
{
    if (TPageControl* pc = PageControl()) pc->setTabText(PageIndex(), caption);
}

void TTabSheet::SetTabVisible(bool visible)
{
    tabVisible_ = visible;
    TPageControl* pc = PageControl();
    if (!pc) return;
    // Qt hides the page with its tab; the page's own Visible stays as it was.
    const bool shown = Visible();
    pc->setTabVisible(PageIndex(), visible);
    setVisible(shown);
}

namespace {

// Qt's tab bar draws its current tab last without asking whether that tab is
// shown, so the caption of an active page without a tab would appear over the
// first tab. While such a page is active only the shown tabs are drawn.
class PageTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const int current = currentIndex();
        if (current < 0 || isTabVisible(current)) {
            QTabBar::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i)) continue;
            QStyleOptionTab option;
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTab, option);
        }
    }
};

}  // namespace

TPageControl::TPageControl(QWidget* parent) : TControl<QTabWidget>(parent)
{
    setTabBar(new PageTabBar(this));
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!inCode_) Fire(OnChange, this);
    });
}

TTabSheet* TPageControl::Pages(int index) const { return qobject_cast<TTabSheet*>(widget(index)); }

TTabSheet* TPageControl::ActivePage() const { return Pages(currentIndex()); }

void TPageControl::SetActivePage(TTabSheet* page) { SetActivePageIndex(page ? indexOf(page) : -1); }

void TPageControl::SetActivePageIndex(int index)
{
    if (index < 0 || index >= count()) return;
    inCode_ = true;
    // Qt selects a hidden tab too, which is what a page without a tab needs.
    setCurrentIndex(index);
    inCode_ = false;
}

void TPageControl::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    if (TTabSheet* page = Pages(index); page && !page->TabVisible()) setTabVisible(index, false);
}

void TPageControl::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    binder.Event("OnChange", OnChange);
}
