#pragma once
// The query-by-example button. Bound to a client dataset, it remembers the
// dataset's own query text and reopens the dataset on that text followed by
// a condition: one the program gives (Kquery), or the one built from what the
// user typed in its dialog, which a click shows. Conditions the program keeps
// in force (a company) go before the user's on every query. Buttons bound to
// one dataset share its base text, so a condition goes in once.
#include "QbeCondition.h"
#include "classlib/ComponentRef.h"
#include "classlib/SpeedButton.h"
#include "rtl/StringList.h"

#include <QMap>

class TClientDataSet;
class TDataSet;

class TZNDBQbe : public TSpeedButton {
    Q_OBJECT
public:
    explicit TZNDBQbe(QWidget* parent = nullptr);
    ~TZNDBQbe() override;

    TDataSet* DataSet() const { return dataSet_.get(); }
    // Binds the button; the dataset's query text as it stands is the base text
    // (less the condition, when another button sent it).
    void SetDataset(TDataSet* dataSet);
    // Takes the dataset's query text as it stands as the base text (as
    // SetDataset does) and forgets the user's conditions; `abrir` also
    // reopens the dataset on it.
    void Inicializar(bool abrir);
    // Reopens the dataset on the base text followed by `condicion`: its rows,
    // its AfterOpen run; a pending edit is ended first, and changes not yet
    // applied stop it. Errors of the query propagate.
    void Kquery(const QString& condicion);

    // The base text has its own WHERE, so conditions begin with AND; stored
    // as Tag 1, the value layouts give it.
    bool BaseConWhere() const { return Tag() == 1; }
    void SetBaseConWhere(bool on) { SetTag(on ? 1 : 0); }
    // How typed dates are read; empty: the process's short date format.
    const QString& FormatoFecha() const { return formatoFecha_; }
    void SetFormatoFecha(const QString& format) { formatoFecha_ = format; }
    // The button serves a lookup dialog: a text typed without an operator
    // finds the values that begin with it, as a lookup's user searches.
    bool EnCaptura() const { return enCaptura_; }
    void SetEnCaptura(bool on) { enCaptura_ = on; }
    // Texts are compared upper-cased.
    bool SQLUpperCase() const { return upperCase_; }
    void SetSQLUpperCase(bool on) { upperCase_ = on; }
    // Fields the dialog does not offer.
    const StringList& ExcluirCampos() const { return excluir_; }
    void SetExcluirCampos(const StringList& names) { excluir_ = names; }
    // The user's conditions may be dropped in one step (QuitarFiltro).
    bool PermiteFiltro() const { return permiteFiltro_; }
    void SetPermiteFiltro(bool on) { permiteFiltro_ = on; }
    // Accepting the dialog re-queries also when the conditions did not change.
    bool Refrescar() const { return refrescar_; }
    void SetRefrescar(bool on) { refrescar_ = on; }

    // Conditions in force under every query (set by the program, never typed).
    void SetCondicionesFijas(const QList<QbeCondition>& conditions) { fijas_ = conditions; }
    // The user's conditions of the last query by example.
    const QList<QbeCondition>& Condiciones() const { return condiciones_; }
    bool Filtrando() const { return !condiciones_.isEmpty(); }
    // The condition text in force: the fixed conditions, then the user's.
    QString Condicion() const;
    // Reopens the dataset on the base text with the conditions in force.
    void Consultar();
    // Drops the user's conditions and reopens the dataset (PermiteFiltro).
    void QuitarFiltro();
    // The step a click runs: the dialog on the dataset's fields; accepted,
    // the dataset reopens on the conditions typed.
    void EjecutarQbe();
    // The fields the dialog offers: the visible data fields that can be
    // compared, less ExcluirCampos and the columns of the fixed conditions.
    QList<TField*> CamposConsulta() const;

    void BindLayout(LayoutBinder& binder) override;

private:
    TClientDataSet* clientDataSet() const;
    void takeBase(const QString& text);
    void forgetConditions();

    ComponentRef<TDataSet> dataSet_;
    QString base_;
    QString sent_;
    QList<QbeCondition> fijas_;
    QList<QbeCondition> condiciones_;
    QMap<QString, QString> entries_;
    QString formatoFecha_;
    StringList excluir_;
    bool enCaptura_ = false;
    bool upperCase_ = false;
    bool permiteFiltro_ = true;
    bool refrescar_ = true;
};
