#pragma once
// Records what the user would have been shown instead of opening message
// boxes, for as long as it lives; a question gets the answer the test sets.
#include "classlib/MessageService.h"

#include <QStringList>

class MessageRecorder : public MessageService {
public:
    explicit MessageRecorder(int answer = Ok) : answer(answer) { SetMessageService(this); }
    ~MessageRecorder() override { SetMessageService(nullptr); }

    void ShowMessage(const QString& text) override { shown.append(text); }
    int MessageBox(const QString& text, const QString&, Icon, int) override
    {
        shown.append(text);
        return answer;
    }
    void ShowException(const QString& text) override { shown.append(text); }

    QStringList shown;
    int answer;
};
