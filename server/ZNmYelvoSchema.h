#pragma once
// The tables of the billing-parameter server: clients' billing parameters
// (NM_YELVO) and their lines (NM_FADPA), the payroll catalogues they refer to,
// the companies and which users may work in each.
#include "remote/Schema.h"

const Schema& ZNmYelvoSchema();
