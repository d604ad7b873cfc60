#pragma once
// What every control shares: it is a Qt widget that draws where its parent
// says and a named component that its form owns. Qt's own widget class is the
// template argument, so each control keeps the behaviour of the widget it is.
#include "Application.h"
#include "LayoutBinder.h"

#include <QChar>
#include <QWidget>

// OnKeyPress: the typed character; setting it to 0 discards the key.
using TKeyPressEvent = std::function<void(TComponent* sender, QChar& key)>;

// Runs an event of ours from a Qt signal or event handler, through the guard.
template <class... Params, class... Args>
void Fire(const std::function<void(Params...)>& event, Args&&... args)
{
    if (event) Guarded([&] { event(std::forward<Args>(args)...); });
}

// Position of a control among the sibling controls that take focus, in the
// order Tab visits them (a container counts where its first focus child is).
int TabOrderAmongSiblings(const QWidget* w);

template <class W>
class TControl : public W, public TComponent, public TLayoutBindable {
public:
    explicit TControl(QWidget* parent = nullptr) : W(parent) {}

    void SetName(const QString& name) override
    {
        TComponent::SetName(name);
        this->setObjectName(name);
    }

    // The control's own flag, as the layout or the code set it, whatever its parent shows.
    bool Visible() const
    {
        return !this->isHidden() || !this->testAttribute(Qt::WA_WState_ExplicitShowHide);
    }
    void SetVisible(bool visible) { this->setVisible(visible); }
    bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool enabled) { this->setEnabled(enabled); }

    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint)
    {
        hint_ = hint;
        applyHint();
    }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show)
    {
        showHint_ = show;
        applyHint();
    }

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetLeft(int v) { this->move(v, this->y()); }
    void SetTop(int v) { this->move(this->x(), v); }
    void SetWidth(int v) { setSize(v, this->height()); }
    void SetHeight(int v) { setSize(this->width(), v); }

    int TabOrder() const { return TabOrderAmongSiblings(this); }
    // A control that is no tab stop is skipped by Tab but still takes a click.
    bool TabStop() const { return this->focusPolicy() & Qt::TabFocus; }
    void SetTabStop(bool stop)
    {
        if (this->focusPolicy() == Qt::NoFocus) return;
        this->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    // Settings every control takes from its layout; derived controls add theirs.
    void BindLayout(LayoutBinder& binder) override
    {
        if (const QVariant v = binder.Setting("Hint"); v.isValid()) SetHint(v.toString());
        if (const QVariant v = binder.Setting("ShowHint"); v.isValid()) SetShowHint(v.toBool());
        if (const QVariant v = binder.Setting("TabStop"); v.isValid()) SetTabStop(v.toBool());
    }

private:
    void applyHint() { this->setToolTip(showHint_ ? hint_ : QString()); }
    void setSize(int w, int h)
    {
        // A size the layout fixed stays fixed, at the new value.
        if (this->minimumSize() == this->maximumSize())
            this->setFixedSize(w, h);
        else
            this->resize(w, h);
    }

    QString hint_;
    // Tooltips are the hints; a control shows its hint unless told not to.
    bool showHint_ = true;
};
