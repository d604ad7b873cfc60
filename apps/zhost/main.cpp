// The stand-in host of the suite: loads the CNmYelvo module the way the suite's
// host does, embeds its main form and sizes it, and unloads it on closing.
#include "HostOptions.h"
#include "HostWindow.h"
#include "PrintedMessages.h"
#include "host/CNmYelvo.h"
#include "server/DemoData.h"
#include "server/ZNmYelvoDmr.h"

#include "classlib/Application.h"
#include "classlib/MessageService.h"
#include "rtl/DynamicLibrary.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <memory>

namespace {

// The module and the three exports the host uses.
struct Module {
    explicit Module(const QString& path)
        : library(path),
          load(library.Function<decltype(&ZOpLoadDllW)>("ZOpLoadDllW")),
          unload(library.Function<decltype(&ZOpUnLoadDll)>("ZOpUnLoadDll")),
          resize(library.Function<decltype(&CambiarTamano)>("CambiarTamano"))
    {
    }
    DynamicLibrary library;
    decltype(&ZOpLoadDllW) load;
    decltype(&ZOpUnLoadDll) unload;
    decltype(&CambiarTamano) resize;
};

QString modulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/CNmYelvo.ovzl"));
}

const char16_t* utf16(const QString& s) { return reinterpret_cast<const char16_t*>(s.utf16()); }

QString messageOf(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const Exception& ex) {
        return ex.Message();
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void report(const QString& message, bool interactive)
{
    std::fprintf(stderr, "zhost: %s\n", message.toLocal8Bit().constData());
    if (interactive) messages().ShowException(message);
}

// Frees the module's objects; only then may its code go. When the unload
// fails, objects of the module may still live, so the library stays loaded.
bool unload(std::unique_ptr<Module>& module, bool interactive)
{
    try {
        module->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module.reset();
        return true;
    } catch (...) {
        report(messageOf(std::current_exception()), interactive);
        (void)module.release();
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && StartsOffscreen(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Names the folder of the default demo database.
    QApplication::setApplicationName(QStringLiteral("CNmYelvo"));

    HostOptions options;
    try {
        options = ParseHostOptions(QApplication::arguments());
    } catch (const Exception& e) {
        std::fprintf(stderr, "zhost: %s\n", e.Message().toLocal8Bit().constData());
        return 2;
    }
    // Without a screen nobody answers a message box: messages are printed, and
    // one that reports an error fails the run.
    const bool headless = QGuiApplication::platformName() == u"offscreen";
    const bool interactive = options.screenshot.isEmpty() && !headless;
    PrintedMessages printed;
    if (!interactive) SetMessageService(&printed);
    struct RestoreMessages {
        bool restore;
        ~RestoreMessages() { if (restore) SetMessageService(nullptr); }
    } restoreMessages{!interactive};
    if (options.alias == DemoDatabase()) QDir().mkpath(QFileInfo(options.alias).path());

    // The application server runs in this process, registered under its class name.
    RegisterZNmYelvoDmr();
    if (options.createDemo) {
        try {
            Database db(ConnectionParams{options.protocolo, options.alias, options.servidor, options.usuario, options.clave});
            CreateDemoDatabase(db);
        } catch (...) {
            report(messageOf(std::current_exception()), false);
            return 1;
        }
    }

    TApplication application;
    application.SetTag(options.codigoEmpresa);

    std::unique_ptr<Module> module;
    std::uint32_t handle = 0;
    try {
        module = std::make_unique<Module>(modulePath());
        handle = module->load(options.reservado, utf16(options.protocolo), utf16(options.alias),
                              utf16(options.servidor), utf16(options.usuario), utf16(options.clave),
                              utf16(options.empresa), utf16(options.parametros), utf16(options.versionFecha));
    } catch (...) {
        report(messageOf(std::current_exception()), interactive);
        if (module) unload(module, interactive);
        return 1;
    }
    // Only the module's connection needs the password from here on.
    options.clave.clear();

    int result = 0;
    {
        HostWindow window([&](int width, int height) {
            if (module) module->resize(width, height);
        });
        QWidget* form = QWidget::find(WId(handle));
        if (printed.Errors() > 0) {
            result = 1;  // already printed
        } else if (!form) {
            report(QStringLiteral("the module returned no window of this process (%1)").arg(handle), interactive);
            result = 1;
        } else {
            window.Embed(form);
            window.show();
            if (interactive) {
                app.exec();
            } else if (options.screenshot.isEmpty()) {
                report(QStringLiteral("no display to show the window on; pass --screenshot FILE to render it to a PNG"),
                       false);
                result = 2;
            } else {
                QCoreApplication::processEvents();
                if (!window.grab().toImage().save(options.screenshot, "PNG")) {
                    report(QStringLiteral("cannot write %1").arg(options.screenshot), false);
                    result = 2;
                }
            }
        }
        // The form is freed before the window that holds it.
        if (!unload(module, interactive)) result = 1;
    }
    return result;
}
