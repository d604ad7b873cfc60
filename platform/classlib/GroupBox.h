#pragma once
// A framed group of controls under a caption.
#include "Control.h"

#include <QGroupBox>

class TGroupBox : public TControl<QGroupBox> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TGroupBox(QWidget* parent = nullptr) : TControl<QGroupBox>(parent) {}

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
};
