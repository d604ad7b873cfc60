#pragma once
// Creating and freeing the module's four roots in their fixed order. Written
// over the four classes, so that the order and what a failure leaves behind are
// the same for any roots put in their places.
#include "classlib/Application.h"

// Creates the general data module, the data module, the main form and the
// lookup dialog, each owned by the application, and only then makes the main
// form the principal one. A creation that throws leaves the roots made before
// it in place, its own reference empty and the principal form as it was.
template <class TGnLibre, class TDtm, class TFrm, class TCap, class TPrincipal>
void CrearFormas(TGnLibre*& gnLibre, TDtm*& dtm, TFrm*& frm, TCap*& captura, TPrincipal& principal)
{
    Application->CreateForm(gnLibre);
    Application->CreateForm(dtm);
    Application->CreateForm(frm);
    Application->CreateForm(captura);
    principal = frm;
}

// Frees, each only if it exists, the lookup dialog, the main form (closed
// first, and freed whatever its close handler decided), the data module and
// the general data module; each reference is emptied as its root goes.
template <class TCap, class TFrm, class TDtm, class TGnLibre>
void LiberarFormas(TCap*& captura, TFrm*& frm, TDtm*& dtm, TGnLibre*& gnLibre)
{
    const auto liberar = [](auto*& root) {
        delete root;
        root = nullptr;
    };
    liberar(captura);
    if (frm) frm->Close();
    liberar(frm);
    liberar(dtm);
    liberar(gnLibre);
}
