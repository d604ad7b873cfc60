/*
 * Defines the storage behind the suite's context values; the texts start empty, gByParametro at 0
 * and gSlParams as a null pointer.
 */
#include "ContextValues.h"

QString gStProtocolo;
QString gStAliasCnx;
QString gStParSrv;
QString gStParUsu;
QString gStParPas;
QString gStParEmp;
QString gStParHpv;
QString gStServerGUID;
QString gStServerName;
QString gStServerGUIDNet;
QString gStServerNameNet;
QString gStPublicKeyToken;
QString gStVersionCliente;
QString gStFechaCliente;
QString gStNombProg;
QString gStCodiUsua;
unsigned char gByParametro = 0;
StringList* gSlParams = nullptr;
