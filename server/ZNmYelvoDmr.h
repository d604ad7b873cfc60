#pragma once
// The billing-parameter application server, registered under its class name.
#include "remote/AppServer.h"

inline constexpr const char* kZNmYelvoDmrClassName = "ZNmYelvo.ZNmYelvoDmr";

// Registers the server's factory under its class name; calling it again does
// no harm. A SQLite database file that does not exist yet is created with the
// schema and the demo data when the server first opens it.
void RegisterZNmYelvoDmr();
