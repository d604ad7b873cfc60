#include "Edit.h"

namespace {
// What Qt's line edit takes as "no limit".
constexpr int kUnlimited = 32767;
}

TEdit::TEdit(QWidget* parent) : TControl<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Changed(); });
}

int TEdit::MaxLength() const { return maxLength() == kUnlimited ? 0 : maxLength(); }

void TEdit::SetMaxLength(int length) { setMaxLength(length <= 0 ? kUnlimited : length); }

void TEdit::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    binder.Event("OnChange", OnChange);
    binder.Event("OnKeyPress", OnKeyPress);
}

void TEdit::keyPressEvent(QKeyEvent* e)
{
    DispatchKeyPress(this, OnKeyPress, e, [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); });
}
