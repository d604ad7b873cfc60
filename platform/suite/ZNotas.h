#pragma once
// The notes button of a maintenance screen, placed with the title and the
// form it belongs to.
#include "classlib/SpeedButton.h"

class TZNotas : public TSpeedButton {
    Q_OBJECT
    Q_PROPERTY(QString TituloForma READ TituloForma WRITE SetTituloForma)
    Q_PROPERTY(QString Forma READ Forma WRITE SetForma)
public:
    explicit TZNotas(QWidget* parent = nullptr) : TSpeedButton(parent) { SetFlat(true); }

    const QString& TituloForma() const { return tituloForma_; }
    void SetTituloForma(const QString& title) { tituloForma_ = title; }
    const QString& Forma() const { return forma_; }
    void SetForma(const QString& form) { forma_ = form; }

private:
    QString tituloForma_;
    QString forma_;
};
