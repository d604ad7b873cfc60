// The library unit: the exports, the load's context values and the module's
// lifetime. Nothing here runs before the host calls a load export.
#include "CNmYelvo.h"
#include "Formas.h"
#include "SepararParametros.h"
#include "ServerIdentity.h"

#include "classlib/ComponentRef.h"
#include "data/ModuleMessages.h"
#include "data/DNmYelvo.h"
#include "form/UNmYelvo.h"
#include "lookup/DLLUFORM.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"
#include "suite/ContextValues.h"
#include "suite/DtmGnLibre.h"

namespace {

// The main form of the current load; empty again once that form is freed.
ComponentRef<TfrmFormaMaestro> gFrmPrincipal;

// The eight texts of a load, taken over from whichever string type the export got.
struct Argumentos {
    QString protocolo, alias, servidor, usuario, clave, empresa, parametros, versionFecha;
};

QString fromUtf16(const char16_t* p) { return p ? QString::fromUtf16(p) : QString(); }

std::uint32_t Cargar(const Argumentos& a)
{
    // One set of objects at a time: a second set would be out of the unload's
    // reach, and overwriting the context values would change the running one.
    if (DtmNmYelvo || FrmNmYelvo || Captura)
        throw Exception(ModuleMessages::ModuleAlreadyLoaded());

    gStParSrv = a.servidor;
    gStParUsu = a.usuario;
    gStParPas = a.clave;
    gStParEmp = a.empresa;
    gStParHpv = a.parametros;
    gStAliasCnx = a.alias;
    if (!Trim(gStParHpv).isEmpty()) SepararParametros(gStParHpv);
    gStProtocolo = a.protocolo;
    gStServerGUID = QString::fromUtf16(kServerGUID);
    gStServerName = QString::fromUtf16(kServerName);
    gStServerGUIDNet = QString::fromUtf16(kServerGUIDNet);
    gStServerNameNet = QString::fromUtf16(kServerNameNet);
    gStPublicKeyToken = QString::fromUtf16(kPublicKeyToken);
    // The version, then the date up to a further semicolon, if any.
    const QStringList piezas = a.versionFecha.split(u';');
    gStVersionCliente = piezas.value(0);
    gStFechaCliente = piezas.value(1);

    CrearFormas(DtmGnLibre, DtmNmYelvo, FrmNmYelvo, Captura, gFrmPrincipal);
    return std::uint32_t(gFrmPrincipal->winId());
}

void Redimensionar(int ancho, int alto)
{
    if (TfrmFormaMaestro* forma = gFrmPrincipal.get()) forma->CambiarTamano(ancho, alto);
}

// A null result variable is a call with nowhere to put the answer: nothing is
// written (nor, for the plain exports, allocated).
const char16_t* Identidad(const char16_t* texto, const char16_t** destino)
{
    if (destino) *destino = texto;
    return texto;
}

void Identidad(const char16_t* texto, SysWideString* resultado)
{
    if (resultado) SysWideAssign(*resultado, QString::fromUtf16(texto));
}

}  // namespace

std::uint32_t ZOpLoadDll(std::int32_t, SysWideString protocolo, SysWideString alias, SysWideString servidor,
                         SysWideString usuario, SysWideString clave, SysWideString empresa,
                         SysWideString parametros, SysWideString versionFecha)
{
    return Cargar({SysWideToString(protocolo), SysWideToString(alias), SysWideToString(servidor),
                   SysWideToString(usuario), SysWideToString(clave), SysWideToString(empresa),
                   SysWideToString(parametros), SysWideToString(versionFecha)});
}

std::uint32_t ZOpLoadDllW(std::int32_t, const char16_t* protocolo, const char16_t* alias,
                          const char16_t* servidor, const char16_t* usuario, const char16_t* clave,
                          const char16_t* empresa, const char16_t* parametros, const char16_t* versionFecha)
{
    return Cargar({fromUtf16(protocolo), fromUtf16(alias), fromUtf16(servidor), fromUtf16(usuario),
                   fromUtf16(clave), fromUtf16(empresa), fromUtf16(parametros), fromUtf16(versionFecha)});
}

void ZOpUnLoadDll() { LiberarFormas(Captura, FrmNmYelvo, DtmNmYelvo, DtmGnLibre); }

void getServerGuidNet(SysWideString* resultado) { Identidad(kServerGUIDNet, resultado); }
void getServerNameNet(SysWideString* resultado) { Identidad(kServerNameNet, resultado); }
void getServerPublicT(SysWideString* resultado) { Identidad(kPublicKeyToken, resultado); }

const char16_t* getServerGuidNetW(const char16_t** destino) { return Identidad(kServerGUIDNet, destino); }
const char16_t* getServerNameNetW(const char16_t** destino) { return Identidad(kServerNameNet, destino); }
const char16_t* getServerPublicTW(const char16_t** destino) { return Identidad(kPublicKeyToken, destino); }

void CambiarAltura(std::int32_t alto)
{
    if (TfrmFormaMaestro* forma = gFrmPrincipal.get()) forma->CambiarAltura(alto);
}

void CambiarTamano(std::int32_t ancho, std::int32_t alto) { Redimensionar(ancho, alto); }

void CambiarTamanoW(RuntimeString ancho, RuntimeString alto)
{
    const int a = StrToInt(RuntimeStringToString(ancho));
    const int b = StrToInt(RuntimeStringToString(alto));
    Redimensionar(a, b);
}
