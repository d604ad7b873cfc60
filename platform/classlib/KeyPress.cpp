/*
 * Shows a typed character to a handler first, then passes on the original event, a rebuilt one, or
 * nothing.
 */
#include "KeyPress.h"

void DispatchKeyPress(TComponent* sender, const TKeyPressEvent& handler, QKeyEvent* e,
                      const std::function<void(QKeyEvent*)>& pass)
{
    if (!handler || e->text().size() != 1) {
        pass(e);
        return;
    }
    const QChar typed = e->text().at(0);
    QChar key = typed;
    bool failed = true;
    Guarded([&] {
        handler(sender, key);
        failed = false;
    });
    if (failed || key.isNull()) {
        e->accept();
        return;
    }
    if (key == typed) {
        pass(e);
        return;
    }
    // Changing 'a' to 'A' keeps the key code; changing 'a' to 'b' gives Key_unknown, since the old
    // code no longer fits the text.
    const int code = key.toUpper() == typed.toUpper() ? e->key() : int(Qt::Key_unknown);
    QKeyEvent changed(e->type(), code, e->modifiers(), QString(key), e->isAutoRepeat(), ushort(e->count()));
    pass(&changed);
    e->setAccepted(changed.isAccepted());
}
