// The host on a real X display (Xvfb, started by the test's command), driven
// by input events that the X server delivers as a user's: the keys and clicks
// go through XTest, not through Qt. Unlike the offscreen platform, this shows
// what the window system does with focus, sizes and the native window.
#include "apps/zhost/HostWindow.h"
#include "host/CNmYelvo.h"

#include "classlib/Application.h"
#include "classlib/DBEdit.h"
#include "classlib/DataSet.h"
#include "rtl/DynamicLibrary.h"
#include "server/ZNmYelvoDmr.h"
#include "suite/FormaMaestro.h"
#include "suite/ZNavegador.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// A user's hands on the X server.
class XUser {
public:
    XUser() : display_(XOpenDisplay(nullptr)) {}
    ~XUser()
    {
        if (display_) XCloseDisplay(display_);
    }
    bool Ready() const { return display_ != nullptr; }

    void Click(QWidget* w)
    {
        const QPoint at = w->mapToGlobal(w->rect().center());
        XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        settle();
    }
    void Key(KeySym key, KeySym modifier = NoSymbol)
    {
        const KeyCode mod = modifier == NoSymbol ? 0 : XKeysymToKeycode(display_, modifier);
        if (mod) XTestFakeKeyEvent(display_, mod, True, CurrentTime);
        const KeyCode code = XKeysymToKeycode(display_, key);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (mod) XTestFakeKeyEvent(display_, mod, False, CurrentTime);
        settle();
    }
    // Upper-case letters, digits and blanks.
    void Type(const QString& text)
    {
        for (QChar c : text) {
            if (c == u' ')
                Key(XK_space);
            else if (c.isDigit())
                Key(XK_0 + (c.unicode() - u'0'));
            else
                Key(XK_a + (c.toLower().unicode() - u'a'), XK_Shift_L);
        }
    }

private:
    void settle()
    {
        XSync(display_, False);
        QTest::qWait(30);
    }
    Display* display_;
};

QString modulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/CNmYelvo.ovzl"));
}

class RealDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
        ASSERT_TRUE(user.Ready());
        application.SetTag(1);
        RegisterZNmYelvoDmr();
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        const auto load = library_.Function<decltype(&ZOpLoadDllW)>("ZOpLoadDllW");
        const std::uint32_t handle =
            load(0, u"sqlite", u"demo.sqlite", u"", u"ADMIN", u"", u"1", u"", u"20.0.2.2;");
        form = dynamic_cast<TfrmFormaMaestro*>(QWidget::find(WId(handle)));
        ASSERT_TRUE(form);
        const auto resize = library_.Function<decltype(&CambiarTamano)>("CambiarTamano");
        host = std::make_unique<HostWindow>([resize](int w, int h) { resize(w, h); });
        host->Embed(form);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        master = form->dtsFrm->DataSet();
    }
    void TearDown() override
    {
        // The module's form goes first, as the host unloads before closing its window.
        library_.Function<decltype(&ZOpUnLoadDll)>("ZOpUnLoadDll")();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host.reset();
        QDir::setCurrent(previous_);
    }

    QWidget* Control(const char* name) const { return form->findChild<QWidget*>(QString::fromLatin1(name)); }
    void Click(TNavigateBtn button) { user.Click(form->maestro.ZNvgdrFrm->Button(button)); }
    QString Stored(const QString& sql)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mirada"));
        db.setDatabaseName(QDir(folder_.path()).filePath(QStringLiteral("demo.sqlite")));
        QString value = QStringLiteral("<none>");
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) value = q.value(0).toString().trimmed();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("mirada"));
        return value;
    }

    // The host's application object, holding the company code.
    TApplication application;
    XUser user;
    TfrmFormaMaestro* form = nullptr;
    TDataSet* master = nullptr;
    std::unique_ptr<HostWindow> host;

private:
    QTemporaryDir folder_;
    QString previous_;
    DynamicLibrary library_{modulePath()};
};

TEST_F(RealDisplay, AUserInsertsAClientTabsThroughTheFieldsPostsAndCancelsAnEdit)
{
    Click(TNavigateBtn::nbInsert);
    ASSERT_TRUE(QTest::qWaitFor([&] { return master->State() == TDataSetState::Insert; }));
    ASSERT_TRUE(Control("DBEdtCOD_CLIE")->isVisible());

    // The client code brings the cost centre's name; Tab skips the name to the invoice format.
    user.Click(Control("DBEdtCOD_CLIE"));
    EXPECT_TRUE(Control("DBEdtCOD_CLIE")->hasFocus());
    user.Type(QStringLiteral("116"));
    user.Key(XK_Tab);
    EXPECT_TRUE(Control("DBECodForm")->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_EQ(master->FieldByName(QStringLiteral("NOM_CLIE"))->AsString().trimmed(), u"FLORES DE LA SABANA S.A.S.");

    // The user writes a name of his own over it.
    user.Click(Control("DBEdtNOM_CLIE"));
    user.Key(XK_a, XK_Control_L);
    user.Type(QStringLiteral("FLORES NUEVAS"));
    user.Key(XK_Tab);
    EXPECT_TRUE(Control("DBECodForm")->hasFocus());

    Click(TNavigateBtn::nbPost);
    ASSERT_TRUE(QTest::qWaitFor([&] { return master->State() == TDataSetState::Browse; }));
    EXPECT_EQ(Stored(QStringLiteral("SELECT NOM_CLIE FROM NM_YELVO WHERE COD_EMPR = 1 AND COD_CLIE = 116")),
              u"FLORES NUEVAS");

    // Typing puts the client into edit; Cancel gives back what was stored.
    auto* manager = static_cast<TDBEdit*>(Control("DBEdtGER_ENTE"));
    user.Click(manager);
    user.Type(QStringLiteral("ALGUIEN"));
    EXPECT_EQ(master->State(), TDataSetState::Edit);
    EXPECT_EQ(manager->Text(), u"ALGUIEN");
    Click(TNavigateBtn::nbCancel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return master->State() == TDataSetState::Browse; }));
    EXPECT_EQ(manager->Text(), QString());
    EXPECT_EQ(Stored(QStringLiteral("SELECT COALESCE(GER_ENTE, '') FROM NM_YELVO WHERE COD_EMPR = 1 AND COD_CLIE = 116")),
              QString());

    // What the X server shows of the host's window.
    const QImage shot = host->screen()->grabWindow(host->winId()).toImage();
    EXPECT_EQ(shot.size(), host->size() * host->devicePixelRatio());
    QDir().mkpath(QStringLiteral(OV_DISPLAY_OUTPUT));
    EXPECT_TRUE(shot.save(QStringLiteral(OV_DISPLAY_OUTPUT "/host.png")));
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 10) << "the window is drawn, not blank";
}

}  // namespace
