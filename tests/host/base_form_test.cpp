/*
 * Creates the base form through the application, then checks that closing it destroys it and that
 * its two sizing methods change the widget's size.
 */
#include "classlib/Application.h"
#include "classlib/ComponentRef.h"
#include "suite/FormaMaestro.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class FormaMaestro : public ::testing::Test {
protected:
    void SetUp() override { app.CreateForm(forma); }
    TApplication app;
    TfrmFormaMaestro* forma = nullptr;
};

TEST_F(FormaMaestro, ItsCloseHandlerFreesTheForm)
{
    ASSERT_TRUE(forma->OnCreate);
    ASSERT_TRUE(forma->OnClose);
    ComponentRef<TfrmFormaMaestro> ref;
    ref = forma;
    forma->Close();
    // Deferred deletions wait in the event queue and no event loop runs here, so they are
    // delivered by hand before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ref);
    EXPECT_EQ(app.ComponentCount(), 0);
}

TEST_F(FormaMaestro, SizesTheFormToTheHostsArea)
{
    forma->CambiarTamano(800, 600);
    EXPECT_EQ(forma->size(), QSize(800, 600));
    forma->CambiarAltura(300);
    EXPECT_EQ(forma->size(), QSize(800, 300));
}

}  // namespace
