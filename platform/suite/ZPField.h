#pragma once
// The lookup button: a flat speed button with a glyph and a hint whose click
// (OnClick, with the button as sender) runs a lookup. It carries the lookup's
// settings: the query lines, the query columns to take and the destination
// fields they go to, the destination dataset, the dialog's caption and column
// titles, and receives the values chosen.
#include "classlib/ComponentRef.h"
#include "classlib/DataSet.h"
#include "classlib/SpeedButton.h"
#include "remote/RemoteServer.h"
#include "rtl/StringList.h"

class TZPField : public TSpeedButton {
    Q_OBJECT
public:
    explicit TZPField(QWidget* parent = nullptr);

    StringList& SQL() { return sql_; }
    StringList& Variables() { return variables_; }
    StringList& Destino() { return destino_; }
    StringList& Titulos() { return titulos_; }
    StringList& Valores() { return valores_; }
    const QString& Titulo() const { return titulo_; }
    void SetTitulo(const QString& titulo) { titulo_ = titulo; }

    TDataSet* DataSet() const { return dataSet_.get(); }
    void SetDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }
    // The connection the lookup query runs on: the one given, else the remote
    // connection of the destination dataset, so a lookup asks the server that
    // holds the record it fills.
    TRemoteServer* Conexion() const;
    void SetConexion(TRemoteServer* conexion) { conexion_ = conexion; }

    // A query column whose value in the chosen row the lookup keeps in ValorLookUp.
    const QString& LookUpField() const { return lookUpField_; }
    void SetLookUpField(const QString& name) { lookUpField_ = name; }
    const QString& ValorLookUp() const { return valorLookUp_; }
    void SetValorLookUp(const QString& value) { valorLookUp_ = value; }
    const QString& DataBaseName() const { return dataBaseName_; }
    void SetDataBaseName(const QString& name) { dataBaseName_ = name; }

    // Raised by the form that fills the button's query.
    TNotifyEvent AssignSQL;

    // Settings of the layout: SQL, Variables, Destino, Titulos (string lists),
    // Titulo, LookUpField, DataBaseName, DataSet, Conexion, AssignSQL.
    void BindLayout(LayoutBinder& binder) override;

private:
    StringList sql_, variables_, destino_, titulos_, valores_;
    QString titulo_, lookUpField_, valorLookUp_, dataBaseName_;
    ComponentRef<TDataSet> dataSet_;
    ComponentRef<TRemoteServer> conexion_;
};
