// The data module's datasets as the server sees them, the references it binds
// by name once the main form exists, and what the master's field definitions
// refuse or cut.
#include "ModuleFixture.h"

#include "classlib/DbMessages.h"

namespace {

using DataSetTest = ModuleTest;

// Every dataset opens through its provider with the values its callers bind,
// and its persistent data fields have the types and sizes of the columns the
// server returns.
TEST_P(DataSetTest, EveryDatasetOpensWithFieldsMatchingTheServersColumns)
{
    // Each dataset here needs bound values before it can open, and all of them get the same pair,
    // kEmpresa and 101. The master is missing from the list because it opens without any and is
    // checked separately below.
    SClientDataSet* withParams[] = {dtm->QryNmFadpa,  dtm->QryNmConce,  dtm->QryNmTprot,  dtm->QryGnCCost,
                                    dtm->QryGnNivel,  dtm->QryNmBepro,  dtm->QryNmFadpaP, dtm->QryNmFadpaA,
                                    dtm->QryNmFadpaI, dtm->QryNmFadpaG, dtm->QryNmFadpaRpt};
    for (SClientDataSet* ds : withParams) {
        SCOPED_TRACE(ds->Name().toStdString());
        DtmGnLibre->ReConsultar(ds, {kEmpresa, 101});
        for (TField* f : ds->FieldList()) {
            // Calculated and lookup fields are filled on the client and have no column to compare
            // with, so only data fields are checked.
            if (f->FieldKind() != TFieldKind::Data) continue;
            // FieldNo counts from 1 while Columns() counts from 0: field 1 is compared with column
            // 0. Going through the number rather than the loop position keeps the comparison right
            // when fields are declared in another order than the columns.
            const TColumnDef& column = ds->Columns().at(f->FieldNo() - 1);
            EXPECT_EQ(f->DataType(), column.Type) << f->FieldName().toStdString();
            EXPECT_EQ(f->Size(), column.Size) << f->FieldName().toStdString();
        }
    }
    dtm->QryNmYelvo->Open();
    // The loop only sees fields that exist, so a field dropped from the definitions would pass
    // unnoticed. The count compared with 125 afterwards catches that.
    int data = 0;
    for (TField* f : dtm->QryNmYelvo->FieldList()) {
        if (f->FieldKind() != TFieldKind::Data) continue;
        ++data;
        const TColumnDef& column = dtm->QryNmYelvo->Columns().at(f->FieldNo() - 1);
        EXPECT_EQ(f->DataType(), column.Type) << f->FieldName().toStdString();
        EXPECT_EQ(f->Size(), column.Size) << f->FieldName().toStdString();
    }
    EXPECT_EQ(data, 125);
    EXPECT_EQ(dtm->QryNmBepro->FieldCount(), 2) << "its fields are the columns it receives";
}

class UnboundDataSetTest : public ModuleTest {
    // Keeps the fixture from creating the main form, so the test can look at the module before the
    // binding and then create the form itself.
    bool withForm() const override { return false; }
};

TEST_P(UnboundDataSetTest, ReferencesToTheMainFormAreBoundWhenItIsCreated)
{
    TField* empresa = dtm->QryNmYelvo->FieldByName("DtfNmbEmpresa");
    // These checks must come before CreateForm, since they record the unbound state that creating
    // the form ends.
    EXPECT_EQ(dtm->QryNmYelvo->RemoteServer(), nullptr);
    EXPECT_EQ(empresa->LookupDataSet(), nullptr);
    EXPECT_ANY_THROW(dtm->NombreConcepto(501)) << "nothing can be asked before the main form exists";

    app_->CreateForm(form_);
    for (int i = 0; i < dtm->ComponentCount(); ++i) {
        // The module's components include its fields as well as its datasets, so the cast picks
        // out the client datasets and skips the rest.
        if (auto* ds = dynamic_cast<SClientDataSet*>(dtm->Components(i))) {
            EXPECT_EQ(ds->RemoteServer(), form_->DCOMCnction) << ds->Name().toStdString();
        }
    }
    EXPECT_EQ(empresa->LookupDataSet(), form_->CdsGnEmpre);
    // The same call that threw before the form existed now reaches the server and returns the name
    // at its full 40-character width.
    EXPECT_EQ(dtm->NombreConcepto(501), Padded("SALARIO BASICO", 40));
}

TEST_P(DataSetTest, CompanyNameIsLookedUpInTheMainFormsCompanies)
{
    AppendMaster();
    TField* empresa = Master("DtfNmbEmpresa");
    // The lookup field follows its key at the assignment, without a post, so each new code can be
    // checked on the same unsaved row.
    Master("COD_EMPR")->SetAsInteger(kEmpresa);
    EXPECT_EQ(empresa->AsString(), "EMPRESA DE") << "cut to 10 characters";
    Master("COD_EMPR")->SetAsInteger(kOtraEmpresa);
    EXPECT_EQ(empresa->AsString(), "DOS");
    // No company row matches 3, so the lookup yields Null instead of keeping the previous name.
    Master("COD_EMPR")->SetAsInteger(3);
    EXPECT_TRUE(empresa->IsNull());
    form_->CdsGnEmpre->Close();
    // The assignment after the close is what runs the lookup again. This code gave a name earlier,
    // so the Null can only come from the closed dataset.
    Master("COD_EMPR")->SetAsInteger(kEmpresa);
    EXPECT_TRUE(empresa->IsNull()) << "a closed company dataset names nothing";
}

TEST_P(DataSetTest, PostingRefusesEachRequiredFieldLeftNull)
{
    // The error message names a field by its display label, not its column, so each column is
    // paired with the label expected in the message.
    const std::pair<const char*, const char*> required[] = {
        {"ACT_USUA", "Usuario"},        {"ACT_HORA", "Fecha"},
        {"ACT_ESTA", "Operación"},      {"COD_EMPR", "Empresa"},
        {"COD_CLIE", "Código Cliente"}, {"NOM_CLIE", "Nombre Cliente"},
        {"GRA_CONT", "Gran Contribuyente"}, {"AUT_RETE", "Autoretenedor"},
        {"DES_PRE2", "Desglosa Prestaciones 2"}, {"DES_PRE3", "Desglosa Prestaciones 3"},
        {"LIB_APOR", "Info. Libro Aportantes"}, {"TIP_ADMI", "Tipo Administración"},
    };
    AppendMaster();
    for (const auto& [column, label] : required) {
        SCOPED_TRACE(column);
        // Refills the column cleared in the previous pass. Exactly one required field is then Null
        // at each Post, and the message can only be about that one.
        FillRequired();
        Master(column)->Clear();
        try {
            dtm->QryNmYelvo->Post();
            ADD_FAILURE() << "posted";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), DbMessages::RequiredField(QString::fromUtf8(label)));
        }
        // A refused post must leave the row being inserted; the next pass goes on with this same
        // row.
        EXPECT_EQ(dtm->QryNmYelvo->State(), TDataSetState::Insert);
    }
    // The breakdown flag, the dotation flag and the billing flags may stay null.
    FillRequired();
    for (const char* column : {"DES_PRES", "ENT_DOTA", "LIQ_IIVA", "LIQ_TIMB", "LIQ_IICA"}) Master(column)->Clear();
    dtm->QryNmYelvo->Post();
    EXPECT_EQ(dtm->QryNmYelvo->State(), TDataSetState::Browse);
    // LIQ_GAFI and LIQ_REIM were not cleared above. They are expected to be Null as well, which
    // shows that posting fills in no default for them.
    for (const char* column : {"DES_PRES", "ENT_DOTA", "LIQ_IIVA", "LIQ_TIMB", "LIQ_IICA", "LIQ_GAFI", "LIQ_REIM"})
        EXPECT_TRUE(Master(column)->IsNull()) << column;
    // One record after twelve refusals and one accepted post: the refused attempts left no rows
    // behind.
    EXPECT_EQ(dtm->QryNmYelvo->RecordCount(), 1);
}

TEST_P(DataSetTest, SixteenBitCodesHoldOnlyTheirRange)
{
    {
        Database db(scratch_->params());
        // Gives RMT_FANU = 40000 a numbering row to find. Without it the assignment at the end
        // would raise the missing prefix error of the master's calculation.
        Insert(db, "NM_FANUM", {{kEmpresa, 40000, u"G4", 1, 9, 1}});
    }
    AppendMaster();
    for (const char* column : {"COD_EMPR", "DIG_VERI", "COD_GFAC", "DIA_VENC", "COD_FORM", "COD_PRES", "PRO_LIQU"}) {
        SCOPED_TRACE(column);
        TField* f = Master(column);
        // Starts from Null so that the last check of the pass proves neither refused value was
        // stored.
        f->Clear();
        const int before = Requests();
        // 32768 and -32769 lie one step outside the signed 16-bit range of -32768 to 32767.
        EXPECT_THROW(f->SetAsInteger(32768), EDatabaseError);
        EXPECT_THROW(f->SetAsInteger(-32769), EDatabaseError);
        EXPECT_EQ(Requests(), before) << "refused before any check asks the server";
        EXPECT_TRUE(f->IsNull());
    }
    // The limits themselves are accepted. They are tried on two columns without a catalogue check,
    // so no lookup can refuse them for another reason.
    Master("DIA_VENC")->SetAsInteger(-32768);
    Master("DIG_VERI")->SetAsInteger(32767);
    // 40000 does not fit in 16 bits, so accepting it shows that this field is wider than the ones
    // in the loop.
    Master("RMT_FANU")->SetAsInteger(40000);
    EXPECT_EQ(Master("DIA_VENC")->AsInteger(), -32768);
    EXPECT_EQ(Master("DIG_VERI")->AsInteger(), 32767);
    EXPECT_EQ(Master("RMT_FANU")->AsInteger(), 40000);
}

TEST_P(DataSetTest, TextsAreCutToTheFieldsSize)
{
    const std::pair<const char*, int> sizes[] = {{"NOM_CLIE", 100}, {"NIT_CLIE", 16}, {"OBS_ERVA", 255},
                                                 {"DES_INAC", 250}, {"ADJ_GUID", 36}, {"LIB_APOR", 1},
                                                 {"TIP_ADMI", 1},   {"SUC_MAGR", 15}};
    AppendMaster();
    for (const auto& [column, size] : sizes) {
        // Five characters too many: for a size of 1 the text is "ASOBRA" and only "A" may remain.
        // The differing tail shows that the cut is made at the end.
        const QString text = QString(size, u'A') + QStringLiteral("SOBRA");
        Master(column)->SetAsString(text);
        EXPECT_EQ(Master(column)->AsString(), text.left(size)) << column;
    }
}

TEST_P(DataSetTest, DetailAndReportFieldsAsTheirCallersReadThem)
{
    TField* valor = dtm->QryNmFadpa->FieldByName("VAL_PARA");
    // The module's member and the lookup by name must give the same object, or callers using one
    // would miss what is set through the other.
    EXPECT_EQ(valor, dtm->QryNmFadpaVAL_PARA);
    DtmGnLibre->ReConsultar(dtm->QryNmFadpa, {kEmpresa, 101});
    // A new row is needed so that the value can be assigned; it is never posted.
    dtm->QryNmFadpa->Append();
    valor->SetAsFloat(1234567.5);
    EXPECT_EQ(valor->DisplayText(), "1,234,567.5000");
    EXPECT_EQ(dtm->QryNmFadpaRpt->FieldByName("VAL_PARA")->DisplayFormat(), valor->DisplayFormat());
    EXPECT_EQ(dtm->QryNmFadpa->FieldByName("TIP_PROC")->DisplayLabel(), "TIP_PROC");
    EXPECT_EQ(dtm->QryNmFadpaRpt->FieldCount(), 17);
    // Index 16 is the last of the 17 fields, so the descriptive name comes after all the others.
    EXPECT_EQ(dtm->QryNmFadpaRpt->Fields(16)->Name(), "QryNmFadpaRptDtfNomTipPara");
    EXPECT_EQ(dtm->QryNmFadpaP->Tag(), 33);
    EXPECT_FALSE(dtm->QryNmYelvo->FieldByName("ADJ_GUID")->Visible());
}

OV_BOTH_BACKENDS(DataSetTest);
OV_BOTH_BACKENDS(UnboundDataSetTest);

}  // namespace
