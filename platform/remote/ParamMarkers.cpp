/*
 * Scans a query text for its markers and makes one parameter for each name that FindParam does not
 * find yet.
 */
#include "ParamMarkers.h"
#include "SqlScanner.h"

QStringList ParamMarkerNames(const QString& commandText)
{
    QStringList names;
    for (const SqlToken& t : ScanSql(commandText, SqlDialect::Standard))
        if (t.kind == SqlToken::Kind::Marker) names << t.text;
    return names;
}

TParams ParamsFromText(const QString& commandText, FieldType type)
{
    TParams p;
    // For :A, :B, :A the third marker finds the first one's parameter and adds nothing.
    for (const QString& name : ParamMarkerNames(commandText))
        if (!p.FindParam(name)) p.CreateParam(type, name);
    return p;
}
