// The creation and release of the module's four roots, over roots of the
// test's own, one of which can be made to fail as a layout error would.
#include "host/Formas.h"

#include "classlib/ComponentRef.h"
#include "classlib/DataModule.h"
#include "classlib/Form.h"
#include "rtl/Exceptions.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Shared log of creations, closings and releases in the order they happen. It outlives a test, so
// SetUp clears it.
QStringList eventos;

// Adds logging to either base class, so one list shows how data modules and forms interleave.
template <class Base>
class Raiz : public Base {
public:
    Raiz(TComponent* owner, const char* name) : Base(owner)
    {
        this->SetName(QString::fromLatin1(name));
        eventos << QStringLiteral("crea ") + this->Name();
    }
    // Name() still answers here because the base part is destroyed after this body.
    ~Raiz() override { eventos << QStringLiteral("libera ") + this->Name(); }
};

struct TGnPrueba : Raiz<TDataModule> {
    explicit TGnPrueba(TComponent* o) : Raiz(o, "Gn") {}
};
struct TDtmPrueba : Raiz<TDataModule> {
    explicit TDtmPrueba(TComponent* o) : Raiz(o, "Dtm") {}
};
// Its close handler keeps the form; the release frees it all the same.
struct TFrmPrueba : Raiz<TForm> {
    explicit TFrmPrueba(TComponent* o) : Raiz(o, "Frm")
    {
        OnClose = [](TComponent*, TCloseAction& action) {
            eventos << QStringLiteral("cierra Frm");
            action = TCloseAction::caNone;
        };
    }
};
struct TCapPrueba : Raiz<TForm> {
    explicit TCapPrueba(TComponent* o) : Raiz(o, "Cap") {}
};
struct TFrmFallida : Raiz<TForm> {
    // The Raiz part is complete when this throws, so its destructor runs and logs "libera Frm"
    // even though this constructor did not finish.
    explicit TFrmFallida(TComponent* o) : Raiz(o, "Frm") { throw Exception(QStringLiteral("Propiedad no válida")); }
};

class Formas : public ::testing::Test {
protected:
    void SetUp() override { eventos.clear(); }
    TApplication app;
    TGnPrueba* gn = nullptr;
    TDtmPrueba* dtm = nullptr;
    TCapPrueba* cap = nullptr;
    // Becomes false once the form it refers to is destroyed, which the first test checks after the
    // release.
    ComponentRef<TForm> principal;
};

TEST_F(Formas, CreatesInOrderOwnedByTheApplicationThenSetsThePrincipalForm)
{
    TFrmPrueba* frm = nullptr;
    CrearFormas(gn, dtm, frm, cap, principal);
    EXPECT_EQ(eventos, QStringList({"crea Gn", "crea Dtm", "crea Frm", "crea Cap"}));
    ASSERT_EQ(app.ComponentCount(), 4);
    EXPECT_EQ(app.Components(0), gn);
    EXPECT_EQ(app.Components(1), dtm);
    EXPECT_EQ(app.Components(2), frm);
    EXPECT_EQ(app.Components(3), cap);
    EXPECT_EQ(principal.get(), frm);

    // Emptied so that the next comparison sees the release alone.
    eventos.clear();
    // The release runs in reverse order of creation. Cap has no close handler, so Frm is the one
    // root that logs a closing first.
    LiberarFormas(cap, frm, dtm, gn);
    EXPECT_EQ(eventos, QStringList({"libera Cap", "cierra Frm", "libera Frm", "libera Dtm", "libera Gn"}));
    EXPECT_EQ(app.ComponentCount(), 0);
    // The release also nulls the caller's pointers, which is what lets it be called again.
    EXPECT_FALSE(gn || dtm || frm || cap);
    EXPECT_FALSE(principal);
}

TEST_F(Formas, AFailingMainFormLeavesTheDataModulesForTheRelease)
{
    // A principal form set beforehand shows that a failed creation leaves the reference as it was.
    TForm anterior;
    principal = &anterior;
    TFrmFallida* frm = nullptr;
    EXPECT_THROW(CrearFormas(gn, dtm, frm, cap, principal), Exception);
    // No "crea Cap" follows: the exception ends the sequence before the fourth root.
    EXPECT_EQ(eventos, QStringList({"crea Gn", "crea Dtm", "crea Frm", "libera Frm"}));
    EXPECT_TRUE(gn && dtm);
    EXPECT_EQ(frm, nullptr);
    EXPECT_EQ(cap, nullptr);
    EXPECT_EQ(app.ComponentCount(), 2);
    EXPECT_EQ(principal.get(), &anterior);

    eventos.clear();
    // cap and frm are null here and are passed over; the two data modules still go in reverse
    // order.
    LiberarFormas(cap, frm, dtm, gn);
    EXPECT_EQ(eventos, QStringList({"libera Dtm", "libera Gn"}));
    EXPECT_EQ(app.ComponentCount(), 0);
}

TEST_F(Formas, ReleasingNothingFreesNothing)
{
    TFrmPrueba* frm = nullptr;
    LiberarFormas(cap, frm, dtm, gn);
    LiberarFormas(cap, frm, dtm, gn);
    EXPECT_TRUE(eventos.isEmpty());
}

}  // namespace
