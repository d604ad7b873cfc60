/*
 * Paints up to two nested bevels and a centred caption over a QFrame. The bevel setters all end in
 * changed(), which keeps the margins in step with what paintEvent draws.
 */
#include "Panel.h"

#include <QPainter>
#include <qdrawutil.h>

TPanel::TPanel(QWidget* parent) : TControl<QFrame>(parent) { changed(); }

void TPanel::SetBevelOuter(TBevelCut cut)
{
    outer_ = cut;
    changed();
}

void TPanel::SetBevelInner(TBevelCut cut)
{
    inner_ = cut;
    changed();
}

void TPanel::SetBevelWidth(int width)
{
    width_ = qMax(1, width);
    changed();
}

void TPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TPanel::changed()
{
    // Children and layouts stay inside the bevels.
    const int m = (outer_ != bvNone ? width_ : 0) + (inner_ != bvNone ? width_ : 0);
    // With both bevels on and a width of 2, the margin is 4 on each side.
    setContentsMargins(m, m, m, m);
    update();
}

void TPanel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    QRect r = rect();
    for (TBevelCut cut : {outer_, inner_}) {
        if (cut == bvNone) continue;
        qDrawShadePanel(&p, r, palette(), cut == bvLowered, width_);
        r.adjust(width_, width_, -width_, -width_);
    }
    if (!caption_.isEmpty()) p.drawText(r, Qt::AlignCenter, caption_);
}
