// The form's code lookups: each writes its query into the button and runs it
// through the lookup dialog, which writes the chosen row into the button's
// destination fields. The company enters the query text as a number.
#include "UNmYelvo.h"
#include "classlib/Application.h"
#include "data/DNmYelvo.h"
#include "lookup/DLLUFORM.h"
#include "rtl/Exceptions.h"
#include "rtl/RuntimeMessages.h"
#include "suite/ZPField.h"

namespace {

QString empresa() { return QString::number(Application->Tag()); }

// The click handlers hand on only lookup buttons.
TZPField* comoLupa(TComponent* sender)
{
    auto* lupa = dynamic_cast<TZPField*>(sender);
    if (!lupa) throw EInvalidCast(RuntimeMessages::InvalidCast());
    return lupa;
}

// The detail lines skip their code checks exactly while a shared lookup
// runs, the dialog included, and check again however it ends.
class LupaEnCurso {
public:
    LupaEnCurso() { DtmNmYelvo->gBoLupa = true; }
    ~LupaEnCurso() { DtmNmYelvo->gBoLupa = false; }
    LupaEnCurso(const LupaEnCurso&) = delete;
    LupaEnCurso& operator=(const LupaEnCurso&) = delete;
};

void consultar(TZPField* lupa, const StringList& sql)
{
    lupa->SQL() = sql;
    MostrarLupa(lupa);
}

}  // namespace

void TFrmNmYelvo::LupaConcepto(TZPField* pLupa)
{
    LupaEnCurso enCurso;
    consultar(pLupa, StringList{"SELECT COD_CONC, NOM_CONC FROM NM_CONCE", "WHERE COD_EMPR = " + empresa()});
}

void TFrmNmYelvo::LupaPrototipo(TZPField* pLupa)
{
    LupaEnCurso enCurso;
    consultar(pLupa, StringList{"SELECT COD_PROT, NOM_PROT FROM NM_TPROT", " WHERE COD_EMPR = " + empresa()});
}

// Only provision lines hold provision codes: on any other line the lookup
// offers nothing, as a provision code would pass there unchecked.
void TFrmNmYelvo::LupaProvision(TZPField* pLupa)
{
    LupaEnCurso enCurso;
    if (!EvaluaLibroProvision()) return;
    pLupa->Destino() = StringList{"COD_PROT"};
    pLupa->Variables() = StringList{"COD_PROV"};
    pLupa->Titulos() = StringList{"Código", "Nombre"};
    consultar(pLupa, StringList{"SELECT COD_PROV, NOM_PROV FROM NM_BEPRO", " WHERE COD_EMPR = " + empresa(),
                                "   AND IND_PROV IN ('P','A')"});
}

void TFrmNmYelvo::ZPFldCOD_CONCClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_DOTAClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_PROTClick(TComponent* Sender) { LupaPrototipo(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_PROVClick(TComponent* Sender) { LupaProvision(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_SENAClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_ICBFClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_CAJAClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_SALUClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_PENSClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_ADPRClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_CESAClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_INTEClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_PRIMClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_VACAClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_SECOClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldCOD_OTROClick(TComponent* Sender) { LupaConcepto(comoLupa(Sender)); }
void TFrmNmYelvo::ZPFldPRO_LIQUClick(TComponent* Sender) { LupaPrototipo(comoLupa(Sender)); }

// The client code is a cost-centre code; its name becomes the client's.
void TFrmNmYelvo::ZPFldCOD_CCOSClick(TComponent*)
{
    consultar(ui.ZPFldCOD_CCOS, StringList{"SELECT COD_CCOS, NOM_CCOS FROM GN_CCOST", "WHERE COD_EMPR = " + empresa()});
}

// Invoices generated per cost centre or per level of the tree 'BI'.
void TFrmNmYelvo::ZPFldCOD_GFAC_CCOSClick(TComponent*)
{
    consultar(ui.ZPFldCOD_GFAC_CCOS,
              StringList{"SELECT COD_CCOS, NOM_CCOS FROM GN_CCOST", "WHERE COD_EMPR = " + empresa()});
}

void TFrmNmYelvo::ZPFldCOD_GFAC_NIVEClick(TComponent*)
{
    consultar(ui.ZPFldCOD_GFAC_NIVE,
              StringList{"SELECT NUM_NIVE, NOM_NIVE FROM GN_NIVEL", "WHERE COD_EMPR = " + empresa(),
                         "  AND IDE_ARBO = 'BI'", "  AND COD_NIVE = 0"});
}

void TFrmNmYelvo::ZPFNmFaforAssignSQL(TComponent*)
{
    ui.ZPFNmFafor->SQL() = StringList{"SELECT COD_FORM, NOM_FORM", "FROM NM_FAFOR", "WHERE COD_EMPR =" + empresa()};
}

void TFrmNmYelvo::ZPFNmFaforClick(TComponent* Sender)
{
    ZPFNmFaforAssignSQL(Sender);
    MostrarLupa(ui.ZPFNmFafor);
}

void TFrmNmYelvo::ZPField1Click(TComponent* Sender)
{
    consultar(comoLupa(Sender), StringList{"SELECT RMT_FANU, NUM_PREF, NUM_INIC, NUM_FINA, NUM_ACTU FROM NM_FANUM "
                                           "WHERE COD_EMPR = " +
                                           empresa()});
}
