#pragma once
// The module's only door to the host: its twelve exported functions. Names
// ending in W take UTF-16 pointers (null for the empty text); the others take
// and return system wide strings, and CambiarTamanoW takes runtime strings
// (rtl/HostStrings.h). Failures leave an export as exceptions of the shared
// runtime. A window handle is the main form's native window id.
#include "rtl/HostStrings.h"

#include <cstdint>

#define CNMYELVO_EXPORT __attribute__((visibility("default")))

extern "C" {

// Both loads: the first argument is not read; then protocol, connection alias,
// server, user, password, company, extra parameters and "version;date".
CNMYELVO_EXPORT std::uint32_t ZOpLoadDll(std::int32_t reservado, SysWideString protocolo, SysWideString alias,
                                         SysWideString servidor, SysWideString usuario, SysWideString clave,
                                         SysWideString empresa, SysWideString parametros,
                                         SysWideString versionFecha);
CNMYELVO_EXPORT std::uint32_t ZOpLoadDllW(std::int32_t reservado, const char16_t* protocolo,
                                          const char16_t* alias, const char16_t* servidor,
                                          const char16_t* usuario, const char16_t* clave,
                                          const char16_t* empresa, const char16_t* parametros,
                                          const char16_t* versionFecha);
CNMYELVO_EXPORT void ZOpUnLoadDll();

// The application server's identity. The plain ones replace what the caller's
// result variable held by a new string that the caller frees; the W ones store
// in `destino` and return the module's own constant text, the same address on
// every call. A null result variable makes them a no-op: nothing is written or
// allocated (the W ones still return the address).
CNMYELVO_EXPORT void getServerGuidNet(SysWideString* resultado);
CNMYELVO_EXPORT void getServerNameNet(SysWideString* resultado);
CNMYELVO_EXPORT void getServerPublicT(SysWideString* resultado);
CNMYELVO_EXPORT const char16_t* getServerGuidNetW(const char16_t** destino);
CNMYELVO_EXPORT const char16_t* getServerNameNetW(const char16_t** destino);
CNMYELVO_EXPORT const char16_t* getServerPublicTW(const char16_t** destino);

// Size the main form of the current load; with none loaded they change nothing.
CNMYELVO_EXPORT void CambiarAltura(std::int32_t alto);
CNMYELVO_EXPORT void CambiarTamano(std::int32_t ancho, std::int32_t alto);
// Converts the width, then the height, to integers; a text that is no integer raises EConvertError.
CNMYELVO_EXPORT void CambiarTamanoW(RuntimeString ancho, RuntimeString alto);

}
