#pragma once
// The date button: a click opens a small calendar on the date that the field
// DatField of its data source holds (today when it holds none); the date
// picked is written into the field, putting the dataset into edit first. A
// dataset that cannot edit, or a field that refuses the date, shows why and
// keeps its value.
#include "classlib/FieldDataLink.h"
#include "classlib/SpeedButton.h"

#include <QCalendarWidget>
#include <QPointer>

class TZnFecha : public TSpeedButton {
    Q_OBJECT
public:
    explicit TZnFecha(QWidget* parent = nullptr);
    ~TZnFecha() override;

    TDataSource* DataSource() const { return link_.Source(); }
    void SetDataSource(TDataSource* source) { link_.SetSource(source); }
    const QString& DatField() const { return link_.FieldName(); }
    void SetDatField(const QString& name) { link_.SetFieldName(name); }

    // The calendar while it is open, else null.
    QCalendarWidget* Calendario() const { return calendar_; }
    // Opens the calendar under the button.
    void MostrarCalendario();
    // Writes `date` into the field as the user's pick does.
    void FechaElegida(const QDate& date);

    // The layout's DataSource and DatField, besides a speed button's settings.
    void BindLayout(LayoutBinder& binder) override;

private:
    TFieldDataLink link_;
    QPointer<QWidget> popup_;
    QPointer<QCalendarWidget> calendar_;
};
