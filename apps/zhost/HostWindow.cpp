#include "HostWindow.h"
#include "classlib/Application.h"

HostWindow::HostWindow(Resize resize) : resize_(std::move(resize)) {}

void HostWindow::Embed(QWidget* module)
{
    // Asking for the handle made the form a native window; inside the host it
    // is drawn as an ordinary child, so its own window goes with the reparenting.
    module->setAttribute(Qt::WA_NativeWindow, false);
    module->setParent(this);
    module->move(0, 0);
    module->show();
    setWindowTitle(module->windowTitle());
    resize(module->size());
}

void HostWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Guarded([this] { resize_(width(), height()); });
}
