// The name of the invoice-generation code follows the user's pick in the
// radio group while the client is edited, and the stored type otherwise.
#include "FormFixture.h"

namespace {

using GenerationName = FormTest;

// Code 2 of company 1 is both a cost centre and a level.
const QString kCentro = QStringLiteral("DEPARTAMENTO DE NÓMINA").leftJustified(40, u' ');
const QString kNivel = QStringLiteral("REGIONAL CENTRO").leftJustified(40, u' ');

TEST_P(GenerationName, WhileEditingThePickDecidesAfterwardsTheStoredType)
{
    TField* name = dtm->QryNmYelvoDtfNmbCOD_GFAC;
    Master()->Edit();
    Field("TIP_GFAC")->SetAsString(QStringLiteral("C"));
    Field("COD_GFAC")->SetAsInteger(2);
    Master()->Post();
    EXPECT_EQ(name->AsString(), kCentro);

    Master()->Edit();
    const struct {
        int item;
        QString name;
    } picks[] = {{1, kNivel}, {2, {}}, {0, kCentro}, {1, kNivel}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.item);
        form->ui.DBRGTIP_GFAC->Button(p.item)->click();
        Field("COD_GFAC")->SetAsInteger(2);
        EXPECT_EQ(Field("TIP_GFAC")->AsString(), "C") << "the pick is not written yet";
        EXPECT_EQ(name->AsString(), p.name);
    }
    Master()->Cancel();
    EXPECT_EQ(name->AsString(), kCentro) << "the stored type decides again";
}

TEST_P(GenerationName, NoPickWhileInsertingNamesNothing)
{
    Master()->Append();
    form->ui.DBRGTIP_GFAC->SetItemIndex(-1);
    Field("COD_GFAC")->SetAsInteger(2);
    EXPECT_EQ(dtm->QryNmYelvoDtfNmbCOD_GFAC->AsString(), QString());
    Master()->Cancel();
}

OV_FORM_BACKENDS(GenerationName);

}  // namespace
