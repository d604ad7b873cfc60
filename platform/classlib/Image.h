#pragma once
// A picture, drawn at its size or stretched over the control.
#include "Control.h"

#include <QLabel>
#include <QPixmap>

class TImage : public TControl<QLabel> {
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
public:
    explicit TImage(QWidget* parent = nullptr) : TControl<QLabel>(parent) {}

    QPixmap Picture() const { return pixmap(); }
    void SetPicture(const QPixmap& picture) { setPixmap(picture); }
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool stretch) { setScaledContents(stretch); }
};
