#pragma once
// A form: a window that is also a named root component. Its creation handler
// runs once the whole form is loaded; closing asks its close handler what then
// becomes of the form.
#include "Component.h"
#include "LayoutBinder.h"
#include "ModalResult.h"

#include <QWidget>
#include <functional>

class QEventLoop;
class TButton;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// OnClose: the handler may change what closing does with the form.
using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;

class TForm : public QWidget, public TComponent, public TLayoutBindable {
    Q_OBJECT
public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    void SetName(const QString& name) override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The area inside the frame, where the form's controls live.
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int width) { resize(width, height()); }
    void SetClientHeight(int height) { resize(width(), height); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnResize;
    TCloseEvent OnClose;

    // Shows the form as a modal dialog and returns once its ModalResult is set
    // (by a button's ModalResult, by code, or mrCancel by Close or Escape) and
    // its close handler let it close.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    // While the form is modal, a result other than mrNone closes it once the
    // event being handled is done (a handler may still set it back to mrNone).
    void SetModalResult(int result);
    bool IsModal() const { return modalLoop_ != nullptr; }
    // Runs `action` once the next modal dialog is showing, inside its modal
    // loop: tests click and type in the dialog and close it from there.
    static void WhenNextModalShows(std::function<void(TForm& dialog)> action);
    // The form a widget stands on, or null.
    static TForm* ParentForm(const QWidget* widget);

    // The binding step of the form's layouts, once every layout has built
    // its part: derived forms' constructors only build.
    void Loaded() override;
    void BindLayout(LayoutBinder& binder) override;

    // An exception of the creation handler is shown and the form stays created.
    void DoCreate() override;
    // Asks CloseQuery, runs the close handler, then hides, frees later,
    // minimizes or keeps the form as it decided (hide unless told otherwise).
    // A modal form closes with ModalResult mrCancel instead.
    void Close();
    // Whether the form may close now; a form with unsaved work asks its user.
    virtual bool CloseQuery() { return true; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Enter presses the Default button, Escape the Cancel button.
    void keyPressEvent(QKeyEvent* event) override;
    // The window's own close button goes the way of Close().
    void closeEvent(QCloseEvent* event) override;

private:
    TButton* buttonWith(bool (TButton::*flag)() const) const;

    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
};
