#pragma once
// The generic provider: runs the one SELECT statement a client sends, with its
// markers bound to the parameters of the same name, and returns the result's
// columns and rows. A column of a table of the schema that the text names gets
// that column's type and size; any other column a type that fits its values.
#include "DataPacket.h"
#include "Database.h"
#include "classlib/Params.h"
#include "Schema.h"

// EDatabaseError when the text is not one SELECT (nothing then runs), a marker
// has no parameter, a value does not fit its parameter's type, or the
// database fails.
DataPacket RunSelect(Database& db, const Schema& schema, const QString& commandText, const TParams& params);
