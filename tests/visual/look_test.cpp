// Renders the sample forms as a user would see them, so that their look can be
// checked by eye: the PNG files land in the test's working folder.
#include "ClientForm.h"
#include "DataFixture.h"

#include <QStyle>

namespace {

using Look = DataTest;

TEST_F(Look, SampleFormsRenderAsUsableScreens)
{
    form->ui.DBGridDetalle->setFocus();
    const QImage data = form->grab().toImage();
    ASSERT_TRUE(data.save("DataForm.png"));

    TClientForm* client = nullptr;
    app->CreateForm(client);
    client->ui.spbReporte->SetGlyph(client->style()->standardIcon(QStyle::SP_FileIcon));
    client->ui.btnAceptar->SetGlyph(client->style()->standardIcon(QStyle::SP_DialogOkButton));
    client->ui.btnCancelar->SetGlyph(client->style()->standardIcon(QStyle::SP_DialogCancelButton));
    client->ui.DBEdtCOD_CLIE->SetText("10");
    client->ui.DBEdtNOM_CLIE->SetText("Almacenes La Rebaja");
    client->show();
    const QImage page = client->grab().toImage();
    ASSERT_TRUE(page.save("ClientForm.png"));
    EXPECT_EQ(page.size(), client->size() * client->devicePixelRatio());
}

}  // namespace
