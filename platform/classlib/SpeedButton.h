#pragma once
// A tool-bar style button with a glyph, usually flat; it takes no focus.
#include "Control.h"

#include <QIcon>
#include <QToolButton>

class TSpeedButton : public TControl<QToolButton> {
    Q_OBJECT
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    QIcon Glyph() const { return icon(); }
    void SetGlyph(const QIcon& glyph);
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool flat) { setAutoRaise(flat); }
    // As if the user clicked it; a disabled button ignores it.
    void Click();

    TNotifyEvent OnClick;

    void BindLayout(LayoutBinder& binder) override;

private:
    void arrange();
};
