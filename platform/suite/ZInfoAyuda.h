#pragma once
// The help-information component of a form; it has no settings.
#include "classlib/Component.h"

class TZInfoAyuda : public TComponent {
public:
    explicit TZInfoAyuda(TComponent* owner = nullptr) : TComponent(owner) {}
};
