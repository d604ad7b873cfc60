#pragma once
// A caption. An '&' in it marks the accelerator letter, which moves the focus
// to the label's focus control.
#include "Control.h"

#include <QLabel>

class TLabel : public TControl<QLabel> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TLabel(QWidget* parent = nullptr) : TControl<QLabel>(parent) {}

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QWidget* FocusControl() const { return buddy(); }
    void SetFocusControl(QWidget* control) { setBuddy(control); }
};
