#include "PageControl.h"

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

TPageControl::TPageControl(QWidget* parent) : TControl<QTabWidget>(parent)
{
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
