#pragma once
// The data module and the data form, created in the order the module creates its roots.
#include "DataForms.h"
#include "VisualFixture.h"

#include <QApplication>
#include <QTest>

class DataTest : public VisualTest {
protected:
    void SetUp() override
    {
        app->CreateForm(dtm);
        dtm->QryMaestro->Open();
        dtm->QryDetalle->Open();
        app->CreateForm(form);
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // The user types into a control that has the focus, then leaves it.
    void typeAndLeave(QWidget* control, const QString& text)
    {
        control->setFocus();
        QTest::keyClicks(control, text);
        form->ui.DBMemo1->setFocus();
    }

    TDtmPrueba* dtm = nullptr;
    TDataForm* form = nullptr;
};
