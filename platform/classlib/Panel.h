#pragma once
// A container with an outer and an inner bevel and an optional caption.
#include "Control.h"

#include <QFrame>

class TPanel : public TControl<QFrame> {
    Q_OBJECT
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelOuter() const { return outer_; }
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return inner_; }
    void SetBevelInner(TBevelCut cut);
    int BevelWidth() const { return width_; }
    void SetBevelWidth(int width);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void changed();

    TBevelCut outer_ = bvRaised;
    TBevelCut inner_ = bvNone;
    int width_ = 1;
    QString caption_;
};

// A panel whose children stand in the cells of its layout's grid.
class TGridPanel : public TPanel {
    Q_OBJECT
public:
    explicit TGridPanel(QWidget* parent = nullptr) : TPanel(parent) {}
};
