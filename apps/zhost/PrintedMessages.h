#pragma once
// Messages of a run that nobody answers (a screenshot, no display): each goes
// to standard error instead of waiting in a box, and errors are counted so that
// the host can end with a failure.
#include "classlib/MessageService.h"

class PrintedMessages : public MessageService {
public:
    void ShowMessage(const QString& text) override;
    // Answers No or Cancel where the box offers them, so that nothing is done on the user's behalf.
    int MessageBox(const QString& text, const QString& caption, Icon icon, int buttons) override;
    void ShowException(const QString& text) override;

    int Errors() const { return errors_; }

private:
    int errors_ = 0;
};
