#include "Params.h"
#include "DbMessages.h"
#include "rtl/Exceptions.h"
#include "rtl/Text.h"

TParam& TParams::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Índice de parámetro fuera de rango (%1)").arg(index));
    return *items_[size_t(index)];
}

TParam& TParams::CreateParam(FieldType type, const QString& name)
{
    items_.push_back(std::make_unique<TParam>(name, type));
    return *items_.back();
}

TParam* TParams::FindParam(const QString& name) const
{
    for (const auto& p : items_)
        if (SameText(p->Name(), name)) return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const
{
    if (TParam* p = FindParam(name)) return *p;
    throw EDatabaseError(DbMessages::ParamNotFound(name));
}
