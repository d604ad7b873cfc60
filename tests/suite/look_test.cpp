// Renders the base form on the demo clients as a user sees it, so that its
// look can be checked by eye: FormaMaestro.png lands in the working folder.
#include "TestForm.h"

#include <QApplication>

namespace {

using Look = BaseFormTest;

TEST_P(Look, TheBaseFormOnDemoRowsIsAUsableMaintenanceScreen)
{
    Create();
    form->SetCaption(QStringLiteral("Clientes - Parámetros de Facturación"));
    form->CambiarTamano(900, 560);
    form->maestro.DBGFrm->setFocus();
    QApplication::processEvents();
    const QImage shot = form->grab().toImage();
    ASSERT_TRUE(shot.save(QStringLiteral("FormaMaestro.png")));
    EXPECT_EQ(shot.size(), form->size() * form->devicePixelRatio());
    EXPECT_GT(form->QryMaestro->RecordCount(), 0);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Db, Look, testing::Values(Backend::SQLite), BackendName);

}  // namespace
