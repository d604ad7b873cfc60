/*
 * Prepares the lookup button's look, finds the connection for its query and loads its settings
 * from a layout; running the lookup is left to the click's handler.
 */
#include "ZPField.h"
#include "remote/ClientDataSet.h"

#include <QStyle>

// A layout usually gives its own glyph; this one keeps a bare button recognisable.
TZPField::TZPField(QWidget* parent) : TSpeedButton(parent)
{
    SetFlat(true);
    SetGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
}

TRemoteServer* TZPField::Conexion() const
{
    if (TRemoteServer* own = conexion_.get()) return own;
    // With no dataset, or one of another class, the cast gives null and so does the method;
    // callers must expect that.
    const auto* ds = dynamic_cast<const TClientDataSet*>(DataSet());
    return ds ? ds->RemoteServer() : nullptr;
}

void TZPField::BindLayout(LayoutBinder& binder)
{
    TSpeedButton::BindLayout(binder);
    const std::pair<const char*, StringList*> lists[] = {
        {"SQL", &sql_}, {"Variables", &variables_}, {"Destino", &destino_}, {"Titulos", &titulos_}};
    // A setting that is present replaces the whole list; an absent one leaves it as it was.
    for (auto [name, list] : lists)
        if (const QVariant v = binder.Setting(name); v.isValid()) *list = StringList(v.toStringList());
    const std::pair<const char*, QString*> texts[] = {
        {"Titulo", &titulo_}, {"LookUpField", &lookUpField_}, {"DataBaseName", &dataBaseName_}};
    for (auto [name, text] : texts)
        if (const QVariant v = binder.Setting(name); v.isValid()) *text = v.toString();
    binder.Reference("DataSet", dataSet_);
    binder.Reference("Conexion", conexion_);
    binder.Event("AssignSQL", AssignSQL);
}
