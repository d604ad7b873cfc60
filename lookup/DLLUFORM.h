#pragma once
// The lookup dialog, created at load and reused for every lookup.
#include "classlib/Form.h"

class TCaptura : public TForm {
    Q_OBJECT
public:
    explicit TCaptura(TComponent* owner = nullptr);
};

extern TCaptura* Captura;
