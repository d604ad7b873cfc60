#pragma once
// Push buttons. A click sets the dialog's ModalResult to the button's own (so
// a modal dialog closes once the click handler is done), then runs OnClick.
// The form presses its Default button on Enter and its Cancel button on Escape.
#include "Control.h"
#include "ModalResult.h"

#include <QIcon>
#include <QPushButton>

class TButton : public TControl<QPushButton> {
    Q_OBJECT
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
public:
    explicit TButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    // As if the user clicked it; a disabled button ignores it.
    void Click();

    TNotifyEvent OnClick;

    void BindLayout(LayoutBinder& binder) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void clicked();

    int modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

// A button with a picture beside its caption (the layout's `icon`).
class TBitBtn : public TButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr) : TButton(parent) {}
    QIcon Glyph() const { return icon(); }
    void SetGlyph(const QIcon& glyph) { setIcon(glyph); }
};
