// Every test binary runs on Qt's offscreen platform with a real QApplication,
// so widgets and painting behave as in the host without needing a display.
// Message boxes are printed instead of shown: no test can hang on a dialog
// nobody answers. Tests that check messages install their own recorder.
#include "classlib/MessageService.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class PrintedMessages : public MessageService {
public:
    void ShowMessage(const QString& text) override { print("message", text); }
    int MessageBox(const QString& text, const QString& caption, Icon, int buttons) override
    {
        print(caption.isEmpty() ? QStringLiteral("box") : caption, text);
        return buttons & Ok ? Ok : (buttons & No ? No : Cancel);
    }
    void ShowException(const QString& text) override { print("exception", text); }

private:
    static void print(const QString& kind, const QString& text)
    {
        std::fprintf(stderr, "[%s] %s\n", kind.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrintedMessages printed;
    SetDefaultMessageService(&printed);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
