#pragma once
// The suite's context values: process-wide settings that the host's load call
// writes and every module of the suite reads.
#include "rtl/StringList.h"
#include <QString>

extern QString gStProtocolo;
extern QString gStAliasCnx;
extern QString gStParSrv;
extern QString gStParUsu;
extern QString gStParPas;
extern QString gStParEmp;
extern QString gStParHpv;
extern QString gStServerGUID;
extern QString gStServerName;
extern QString gStServerGUIDNet;
extern QString gStServerNameNet;
extern QString gStPublicKeyToken;
extern QString gStVersionCliente;
extern QString gStFechaCliente;
extern QString gStNombProg;
extern QString gStCodiUsua;
extern unsigned char gByParametro;
// The extra-parameter items; null until a load splits some.
extern StringList* gSlParams;
