#pragma once
// Records what the user would have been shown instead of opening message boxes.
#include "classlib/MessageService.h"

#include <QStringList>

class MessageRecorder : public MessageService {
public:
    MessageRecorder() { SetMessageService(this); }
    ~MessageRecorder() override { SetMessageService(nullptr); }

    void ShowMessage(const QString& text) override { shown.append(text); }
    int MessageBox(const QString& text, const QString&, Icon, int) override
    {
        shown.append(text);
        return Ok;
    }
    void ShowException(const QString& text) override { shown.append(text); }

    QStringList shown;
};
