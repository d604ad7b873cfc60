#pragma once
// The browse grid's columns: every one on a master field, titled with the
// field's display label.
#include "classlib/DBGridColumns.h"

#include <span>

std::span<const GridColumnDef> BrowseColumns();
