#include "Button.h"
#include "Form.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : TControl<QPushButton>(parent)
{
    // Enter is the form's business, not Qt's dialog default.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { clicked(); });
}

void TButton::SetDefault(bool value)
{
    default_ = value;
    // Drawn as the default button, as users expect.
    setDefault(value);
}

void TButton::Click() { click(); }

void TButton::clicked()
{
    if (modalResult_ != mrNone)
        if (TForm* form = TForm::ParentForm(this)) form->SetModalResult(modalResult_);
    Fire(OnClick, this);
}

void TButton::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    binder.Event("OnClick", OnClick);
}

void TButton::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the button that has the focus, whichever the default is.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}
