#pragma once
// The provider catalogue of the billing-parameter server.
#include "remote/SqlAppServer.h"

const QVector<ProviderDef>& ZNmYelvoProviders();
