/*
 * Shows a popup calendar under the button and writes the picked date into the linked field.
 * MostrarCalendario builds a new popup for each opening, and both calendar signals lead to
 * FechaElegida, which closes it and edits the dataset through link_.
 */
#include "ZnFecha.h"

#include <QVBoxLayout>

TZnFecha::TZnFecha(QWidget* parent) : TSpeedButton(parent)
{
    SetFlat(true);
    // A layout usually gives its own glyph.
    SetCaption(QStringLiteral("\u25BE"));
    connect(this, &QToolButton::clicked, this, [this] { Guarded([this] { MostrarCalendario(); }); });
}

TZnFecha::~TZnFecha()
{
    // The link must not call into a half-destroyed button.
    link_.SetSource(nullptr);
}

void TZnFecha::MostrarCalendario()
{
    // A popup still open goes first; its calendar is a child and goes with it, and both QPointers
    // turn null.
    delete popup_;
    popup_ = new QWidget(this, Qt::Popup);
    popup_->setAttribute(Qt::WA_DeleteOnClose);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setGridVisible(true);
    const TField* f = link_.Field();
    const QDate shown = f && !f->IsNull() ? f->AsDateTime().date() : QDate::currentDate();
    calendar_->setSelectedDate(shown);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate d) { Guarded([&] { FechaElegida(d); }); });
    // Picking with the Enter key raises activated, not clicked, so both are connected.
    connect(calendar_, &QCalendarWidget::activated, this, [this](QDate d) { Guarded([&] { FechaElegida(d); }); });
    auto* box = new QVBoxLayout(popup_);
    box->setContentsMargins(1, 1, 1, 1);
    box->addWidget(calendar_);
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

void TZnFecha::FechaElegida(const QDate& date)
{
    // With WA_DeleteOnClose the deletion is deferred to the event loop, so the calendar outlives
    // the signal that is being handled here.
    if (popup_) popup_->close();
    TField* f = link_.Field();
    if (!f) return;
    // The dataset goes into edit first, as for any change the user makes.
    if (!link_.Editing() && !link_.Edit()) return;
    f->SetAsDateTime(QDateTime(date, QTime(0, 0)));
}

void TZnFecha::BindLayout(LayoutBinder& binder)
{
    TSpeedButton::BindLayout(binder);
    link_.BindLayout(binder);
    if (const QVariant v = binder.Setting("DatField"); v.isValid()) SetDatField(v.toString());
}
