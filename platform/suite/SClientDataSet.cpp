#include "SClientDataSet.h"

SClientDataSet::SClientDataSet(TComponent* owner) : TClientDataSet(owner) {}

const StringList& SClientDataSet::SQL() const { return sql_; }

// CommandText is always the list's text, every line followed by CR LF.
void SClientDataSet::SetSQL(const StringList& lines)
{
    sql_ = lines;
    TClientDataSet::SetCommandText(sql_.Text());
}

void SClientDataSet::SetCommandText(const QString& text)
{
    sql_.SetText(text);
    TClientDataSet::SetCommandText(sql_.Text());
}
