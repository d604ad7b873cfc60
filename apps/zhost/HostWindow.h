#pragma once
// The host's own window: it holds the module's main form as a child and hands
// every change of its size to the module, which sizes the form.
#include <QWidget>

#include <functional>

class HostWindow : public QWidget {
public:
    using Resize = std::function<void(int width, int height)>;
    explicit HostWindow(Resize resize);

    // Takes the module's window in, at its own size and with its caption.
    void Embed(QWidget* module);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Resize resize_;
};
