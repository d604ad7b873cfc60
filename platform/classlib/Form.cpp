/*
 * Runs a form's life as a window: loading, showing, closing, and waiting as a modal dialog.
 * ShowModal blocks in a local event loop, and modalLoop_ points to it for as long as the form is
 * modal. SetModalResult, Close and hideEvent end that loop through this pointer, after which
 * ShowModal asks the close handler and either returns the result or waits again.
 */
#include "Form.h"
#include "Application.h"
#include "Button.h"
#include "DbMessages.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <deque>

namespace {
// One queue shared by all forms; each modal dialog takes a single action from its front.
std::deque<std::function<void(TForm&)>>& modalActions()
{
    static std::deque<std::function<void(TForm&)>> actions;
    return actions;
}
}  // namespace

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm()
{
    // Owned controls go while the form is still a whole widget.
    DestroyComponents();
}

void TForm::SetName(const QString& name)
{
    TComponent::SetName(name);
    setObjectName(name);
}

void TForm::DoCreate()
{
    if (OnCreate) Guarded([this] { OnCreate(this); });
}

void TForm::Loaded()
{
    TComponent::Loaded();
    ::BindLayout(this);
}

void TForm::BindLayout(LayoutBinder& binder)
{
    binder.Event("OnCreate", OnCreate);
    binder.Event("OnShow", OnShow);
    binder.Event("OnResize", OnResize);
    binder.Event("OnClose", OnClose);
}

TForm* TForm::ParentForm(const QWidget* widget)
{
    // The search starts at the widget itself, so a form is its own parent form.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TForm*>(const_cast<QWidget*>(w))) return form;
    return nullptr;
}

void TForm::WhenNextModalShows(std::function<void(TForm&)> action) { modalActions().push_back(std::move(action)); }

int TForm::ShowModal()
{
    if (modalLoop_ || isVisible())
        throw Exception(DbMessages::DialogAlreadyVisible(Name()));
    QEventLoop loop;
    modalLoop_ = &loop;
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    if (!modalActions().empty()) {
        // Removed before it runs, so a dialog opened by the action takes the next one in the
        // queue.
        auto action = std::move(modalActions().front());
        modalActions().pop_front();
        QTimer::singleShot(0, this, [this, action] { Guarded([&] { action(*this); }); });
    }
    for (;;) {
        loop.exec();
        // The close handler may keep the dialog open (caNone).
        TCloseAction action = TCloseAction::caHide;
        Guarded([&] {
            if (OnClose) OnClose(this, action);
        });
        // Only caNone keeps a modal dialog open, and not once it is hidden; the other actions all
        // end in a plain hide.
        if (action != TCloseAction::caNone || isHidden()) break;
        modalResult_ = mrNone;
    }
    // Cleared before hide(), so hideEvent does not take this for a cancel from outside.
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (!modalLoop_ || result == mrNone) return;
    // Checked once the event being handled is over, as its handler may undo it.
    QTimer::singleShot(0, this, [this] {
        // Tested again because the loop may have ended before the timer fires.
        if (modalLoop_ && modalResult_ != mrNone) modalLoop_->exit();
    });
}

void TForm::Close()
{
    // OnClose is not called here for a modal form, as ShowModal calls it when the loop ends.
    if (modalLoop_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    switch (action) {
    case TCloseAction::caNone: break;
    case TCloseAction::caHide: hide(); break;
    // Deletion waits for the event loop, since a handler of this form may still be running.
    case TCloseAction::caFree: hide(); deleteLater(); break;
    case TCloseAction::caMinimize: showMinimized(); break;
    }
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (OnResize) Guarded([this] { OnResize(this); });
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimized window, and do
    // not fire OnShow.
    if (!event->spontaneous()) Fire(OnShow, this);
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A modal dialog hidden from outside ends as cancelled rather than waiting unseen.
    if (modalLoop_ && !event->spontaneous() && modalResult_ == mrNone) {
        modalResult_ = mrCancel;
        modalLoop_->exit();
    }
}

TButton* TForm::buttonWith(bool (TButton::*flag)() const) const
{
    // findChildren also reaches into forms nested in this one; the ParentForm test leaves their
    // buttons out.
    for (TButton* b : findChildren<TButton*>())
        if ((b->*flag)() && b->isVisible() && b->isEnabled() && ParentForm(b) == this) return b;
    return nullptr;
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    TButton* button = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        button = buttonWith(&TButton::Default);
    else if (event->key() == Qt::Key_Escape)
        button = buttonWith(&TButton::Cancel);
    if (button) {
        button->Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent* event)
{
    // Ignored first, so Qt does not hide the window itself and Close() alone decides, including to
    // keep it open.
    event->ignore();
    Guarded([this] { Close(); });
}
