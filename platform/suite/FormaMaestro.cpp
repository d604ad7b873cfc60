#include "FormaMaestro.h"
#include "classlib/HandlerBinding.h"

TfrmFormaMaestro::TfrmFormaMaestro(TComponent* owner) : TForm(owner) {}

void TfrmFormaMaestro::CambiarTamano(int ancho, int alto) { resize(ancho, alto); }

void TfrmFormaMaestro::CambiarAltura(int alto) { resize(width(), alto); }

void TfrmFormaMaestro::Loaded()
{
    TForm::Loaded();
    OnCreate = HandlerByName<TComponent*>(this, QStringLiteral("FormCreate"));
    OnClose = HandlerByName<TComponent*, TCloseAction&>(this, QStringLiteral("FormClose"));
}

void TfrmFormaMaestro::FormCreate(TComponent*) {}

void TfrmFormaMaestro::cmbEmpresaChange(TComponent*) {}

// A closed maintenance screen is not kept.
void TfrmFormaMaestro::FormClose(TComponent*, TCloseAction& Action) { Action = TCloseAction::caFree; }
