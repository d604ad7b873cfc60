/*
 * Shows messages in modal Qt boxes and decides which service answers messages(). One set by
 * SetMessageService comes first, then one set by SetDefaultMessageService, then the built-in Qt
 * boxes. Both pointers are kept without ownership, so a service has to outlive its installation or
 * be replaced by null before it is destroyed.
 */
#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class WidgetMessages : public MessageService {
public:
    void ShowMessage(const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
        box.exec();
    }
    int MessageBox(const QString& text, const QString& caption, Icon icon, int buttons) override
    {
        QMessageBox::StandardButtons qb;
        // The mask is translated bit by bit: 12 is Yes | No (4 + 8) and gives those two buttons.
        if (buttons & Ok) qb |= QMessageBox::Ok;
        if (buttons & Cancel) qb |= QMessageBox::Cancel;
        if (buttons & Yes) qb |= QMessageBox::Yes;
        if (buttons & No) qb |= QMessageBox::No;
        QMessageBox::Icon qi = QMessageBox::NoIcon;
        switch (icon) {
        case Icon::Information: qi = QMessageBox::Information; break;
        case Icon::Warning: qi = QMessageBox::Warning; break;
        case Icon::Error: qi = QMessageBox::Critical; break;
        case Icon::Question: qi = QMessageBox::Question; break;
        case Icon::None: break;
        }
        QMessageBox box(qi, caption, text, qb);
        switch (box.exec()) {
        case QMessageBox::Cancel: return Cancel;
        case QMessageBox::Yes: return Yes;
        case QMessageBox::No: return No;
        // Any result other than Cancel, Yes or No is reported as Ok.
        default: return Ok;
        }
    }
    void ShowException(const QString& text) override
    {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
        box.exec();
    }
};

MessageService* installed = nullptr;
MessageService* fallback = nullptr;

}  // namespace

MessageService& messages()
{
    static WidgetMessages standard;
    if (installed) return *installed;
    return fallback ? *fallback : standard;
}

void SetMessageService(MessageService* service) { installed = service; }

void SetDefaultMessageService(MessageService* service) { fallback = service; }
