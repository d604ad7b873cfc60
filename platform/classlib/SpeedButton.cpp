/*
 * Passes Qt's clicked signal on as OnClick and picks the button style again whenever caption or
 * glyph changes.
 */
#include "SpeedButton.h"

TSpeedButton::TSpeedButton(QWidget* parent) : TControl<QToolButton>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] { Fire(OnClick, this); });
}

void TSpeedButton::SetCaption(const QString& caption)
{
    setText(caption);
    arrange();
}

void TSpeedButton::SetGlyph(const QIcon& glyph)
{
    setIcon(glyph);
    arrange();
}

void TSpeedButton::arrange()
{
    // Glyph and caption side by side, as a speed button shows them.
    if (icon().isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else
        setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

// Emits clicked like a mouse click, so OnClick fires through the constructor's connection.
void TSpeedButton::Click() { click(); }

void TSpeedButton::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    binder.Event("OnClick", OnClick);
    // Needed even when no setter ran: Qt's default style shows the icon only.
    arrange();
}
