#pragma once
// Every message box goes through this service, so tests can record what a user
// would have seen instead of blocking on a dialog.
#include <QString>

class MessageService {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum Button { Ok = 1, Cancel = 2, Yes = 4, No = 8 };

    virtual ~MessageService() = default;
    // A plain box with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A box with a caption, an icon and buttons; returns the button pressed.
    virtual int MessageBox(const QString& text, const QString& caption, Icon icon, int buttons) = 0;
    // How the application shows an exception that reached it.
    virtual void ShowException(const QString& text) = 0;
};

// The service in force: Qt message boxes unless a test installed another.
MessageService& messages();
// Installs a replacement (not owned); null restores the default.
void SetMessageService(MessageService* service);
// Replaces the default itself (not owned; null: the Qt boxes again), for a
// process that nobody answers, such as a test run.
void SetDefaultMessageService(MessageService* service);
