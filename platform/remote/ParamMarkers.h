#pragma once
// The parameter markers of a query text (:NAME, case-insensitive, never inside
// a literal or a comment), read as the provider reads them.
#include "classlib/Params.h"
#include <QStringList>

// The marker names of the text in order, repeats included.
QStringList ParamMarkerNames(const QString& commandText);
// One parameter per distinct marker of the text, in order of first appearance,
// all of the given type and without values.
TParams ParamsFromText(const QString& commandText, FieldType type = FieldType::Unknown);
