#pragma once
// What the one-line and the multi-line text editor share: read-only, and the
// change and typed-key events with their layout binding.
#include "KeyPress.h"

template <class W>
class TCustomEdit : public TControl<W> {
public:
    explicit TCustomEdit(QWidget* parent = nullptr) : TControl<W>(parent)
    {
        QObject::connect(this, &W::textChanged, this, [this] { Changed(); });
    }

    bool ReadOnly() const { return this->isReadOnly(); }
    void SetReadOnly(bool readOnly) { this->setReadOnly(readOnly); }

    // After every change of the text, typed or set.
    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

    void BindLayout(LayoutBinder& binder) override
    {
        TControl<W>::BindLayout(binder);
        binder.Event("OnChange", OnChange);
        binder.Event("OnKeyPress", OnKeyPress);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        DispatchKeyPress(this, OnKeyPress, e, [this](QKeyEvent* k) { W::keyPressEvent(k); });
    }
    // The text changed; raises OnChange.
    virtual void Changed() { Fire(OnChange, this); }
};
