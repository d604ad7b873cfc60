/*
 * Finds parameters by a linear scan in creation order; the non-const lookups cast the result of
 * the const ones, so all follow one matching rule.
 */
#include "Params.h"
#include "DbMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

#include <utility>

void TParams::outOfRange(int index)
{
    throw EListError(DbMessages::ParamIndexOutOfRange(index));
}

TParam& TParams::CreateParam(FieldType type, const QString& name)
{
    return items_.emplace_back(name, type);
}

TParam* TParams::FindParam(const QString& name)
{
    return const_cast<TParam*>(std::as_const(*this).FindParam(name));
}

const TParam* TParams::FindParam(const QString& name) const
{
    // CreateParam admits duplicate names, and the first one created is found here; the later ones
    // are reached by position only.
    for (const TParam& p : items_)
        if (SameText(p.Name(), name)) return &p;
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name)
{
    return const_cast<TParam&>(std::as_const(*this).ParamByName(name));
}

const TParam& TParams::ParamByName(const QString& name) const
{
    if (const TParam* p = FindParam(name)) return *p;
    throw EDatabaseError(DbMessages::ParamNotFound(name));
}

void TParams::SetValues(const std::vector<Variant>& values)
{
    // Checked before the loop, so a list that is too long changes no parameter.
    if (values.size() > items_.size())
        throw EDatabaseError(DbMessages::ParamValueCount(values.size(), items_.size()));
    for (size_t i = 0; i < values.size(); ++i) items_[i].SetValue(values[i]);
}
