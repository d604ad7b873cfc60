/*
 * Builds parameter lists from a query's markers and looks parameters up by position or by name.
 * FromText scans the text in the standard dialect through MarkerNames, keeps one entry per name,
 * and SetValues then fills the entries in list order. The non-const accessors go through the const
 * ones, so range checks and name matching exist once.
 */
#include "Params.h"
#include "SqlScanner.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

QStringList Params::MarkerNames(const QString& commandText)
{
    QStringList names;
    for (const SqlToken& t : ScanSql(commandText, SqlDialect::Standard))
        if (t.kind == SqlToken::Kind::Marker) names << t.text;
    return names;
}

Params Params::FromText(const QString& commandText, FieldType type)
{
    Params p;
    // FindParam ignores case, so ":Id, :ID, :Name" gives two parameters, Id and Name, the first
    // spelling being kept.
    for (const QString& name : MarkerNames(commandText))
        if (!p.FindParam(name)) p.Add(name, type);
    return p;
}

Param& Params::operator[](int index)
{
    return const_cast<Param&>(std::as_const(*this)[index]);
}

const Param& Params::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Índice de parámetro fuera de rango (%1).").arg(index));
    return items_[index];
}

Param& Params::Add(const QString& name, FieldType type, const Variant& value)
{
    // The returned reference points into the vector; a later Add may reallocate it and leave the
    // reference dangling.
    items_.append(Param{name, type, value});
    return items_.last();
}

Param* Params::FindParam(const QString& name)
{
    return const_cast<Param*>(std::as_const(*this).FindParam(name));
}

const Param* Params::FindParam(const QString& name) const
{
    for (const Param& p : items_)
        if (SameText(p.Name, name)) return &p;
    return nullptr;
}

Param& Params::ParamByName(const QString& name)
{
    return const_cast<Param&>(std::as_const(*this).ParamByName(name));
}

const Param& Params::ParamByName(const QString& name) const
{
    if (const Param* p = FindParam(name)) return *p;
    throw EDatabaseError(QStringLiteral("Parámetro '%1' no encontrado.").arg(name));
}

void Params::SetValues(const QVector<Variant>& values)
{
    // Checked before the first assignment, so a refused list changes no value.
    if (values.size() > items_.size())
        throw EDatabaseError(QStringLiteral("Se enviaron %1 valores para %2 parámetros.")
                                 .arg(values.size()).arg(items_.size()));
    for (qsizetype i = 0; i < values.size(); ++i) items_[i].Value = values[i];
}
