#pragma once
// A container that scrolls its content when the content is larger than the
// box. The layout gives the content widget (Qt's scroll area contents).
#include "Control.h"

#include <QScrollArea>

class TScrollBox : public TControl<QScrollArea> {
    Q_OBJECT
public:
    explicit TScrollBox(QWidget* parent = nullptr) : TControl<QScrollArea>(parent) { setWidgetResizable(true); }

    // Where children of the box go.
    QWidget* Content() const { return widget(); }
};
