/*
 * Builds a row of tool buttons from a constant table and turns clicks into dataset calls. The
 * nested link receives the dataset's events and answers them by working out again which buttons
 * are enabled, so the buttons follow the dataset even when other code moves it. The table, the
 * button array and the TNavigateBtn values share one order, and an index into one is used for the
 * others.
 */
#include "DBNavigator.h"
#include "DbMessages.h"
#include "MessageService.h"

#include <QHBoxLayout>

namespace {

struct ButtonSpec {
    const char* name;   // as layouts list them in VisibleButtons
    const char* glyph;
    const char* hint;
};

// Glyphs and standard hints, in the order of TNavigateBtn.
constexpr ButtonSpec kButtons[kNavigateButtons] = {
    {"nbFirst", "|\u25C0", "Primero"},
    {"nbPrior", "\u25C0", "Anterior"},
    {"nbNext", "\u25B6", "Siguiente"},
    {"nbLast", "\u25B6|", "Último"},
    {"nbInsert", "+", "Insertar"},
    {"nbDelete", "\u2212", "Eliminar"},
    {"nbEdit", "\u25B2", "Editar"},
    {"nbPost", "\u2714", "Guardar cambios"},
    {"nbCancel", "\u2716", "Cancelar cambios"},
    {"nbRefresh", "\u21BB", "Actualizar"},
};

}  // namespace

class TDBNavigator::Link : public TDataLink {
public:
    explicit Link(TDBNavigator& nav) : nav_(nav) {}

protected:
    void ActiveChanged() override { nav_.updateButtons(); }
    void DataSetChanged() override { nav_.updateButtons(); }
    void DataSetScrolled(int) override { nav_.updateButtons(); }
    void EditingChanged() override { nav_.updateButtons(); }

private:
    // A plain reference: the navigator has to detach the link before its own members go.
    TDBNavigator& nav_;
};

TDBNavigator::TDBNavigator(QWidget* parent)
    : TControl<QWidget>(parent), link_(std::make_unique<Link>(*this)), source_(*link_)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < kNavigateButtons; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(kButtons[i].glyph));
        b->setObjectName(QString::fromLatin1(kButtons[i].name));
        // The buttons take no focus, so the control being edited keeps it during a click.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const auto button = TNavigateBtn(i);
        // BtnClick lets exceptions out, for instance from a Post that fails. Guarded stands
        // between them and Qt's signal code.
        connect(b, &QToolButton::clicked, this, [this, button] { Guarded([&] { BtnClick(button); }); });
        row->addWidget(b);
        buttons_[size_t(i)] = b;
    }
    applyHints();
    updateButtons();
}

// Detached first, since an event arriving during destruction would run updateButtons on a
// navigator that is half gone.
TDBNavigator::~TDBNavigator() { link_->SetDataSource(nullptr); }

// isHidden reflects the button's own setting. isVisible would be false until the window is shown,
// and VisibleButtons would then read back empty.
bool TDBNavigator::IsVisible(TNavigateBtn button) const { return !Button(button)->isHidden(); }

void TDBNavigator::SetButtonVisible(TNavigateBtn button, bool visible) { Button(button)->setVisible(visible); }

QStringList TDBNavigator::visibleButtonNames() const
{
    QStringList names;
    for (int i = 0; i < kNavigateButtons; ++i)
        if (IsVisible(TNavigateBtn(i))) names.append(QString::fromLatin1(kButtons[i].name));
    return names;
}

void TDBNavigator::setVisibleButtonNames(const QStringList& names)
{
    // Buttons not in the list are hidden, names that match no button are ignored, and case counts.
    for (int i = 0; i < kNavigateButtons; ++i)
        SetButtonVisible(TNavigateBtn(i), names.contains(QString::fromLatin1(kButtons[i].name)));
}

void TDBNavigator::SetHints(const QStringList& hints)
{
    hints_ = hints;
    applyHints();
}

void TDBNavigator::applyHints()
{
    for (int i = 0; i < kNavigateButtons; ++i) {
        // value(i) is empty past the end of the list: with two hints given, buttons 2 to 9 keep
        // the standard ones.
        const QString own = hints_.value(i);
        buttons_[size_t(i)]->setToolTip(own.isEmpty() ? QString::fromUtf8(kButtons[i].hint) : own);
    }
}

void TDBNavigator::SetFlat(bool flat)
{
    flat_ = flat;
    for (QToolButton* b : buttons_) b->setAutoRaise(flat);
}

void TDBNavigator::updateButtons()
{
    const bool active = link_->Active();
    TDataSet* ds = link_->DataSet();
    const bool editing = link_->Editing();
    const bool canMove = active && !editing;
    // The dataset is touched only behind active, here and in the lines below, so the order of the
    // && operands matters.
    const bool hasRows = active && !ds->IsEmpty();
    auto enable = [this](TNavigateBtn b, bool on) { Button(b)->setEnabled(on); };
    enable(TNavigateBtn::nbFirst, canMove && !ds->Bof());
    enable(TNavigateBtn::nbPrior, canMove && !ds->Bof());
    // Stepping onto the last row does not set Eof; only a move past it or Last does. Next
    // therefore stays enabled for one more press there.
    enable(TNavigateBtn::nbNext, canMove && !ds->Eof());
    enable(TNavigateBtn::nbLast, canMove && !ds->Eof());
    enable(TNavigateBtn::nbInsert, active);
    // A record being inserted counts as a row, so Delete is enabled even in an otherwise empty
    // dataset, where it cancels the insert.
    enable(TNavigateBtn::nbDelete, hasRows);
    enable(TNavigateBtn::nbEdit, active && !editing);
    enable(TNavigateBtn::nbPost, editing);
    enable(TNavigateBtn::nbCancel, editing);
    enable(TNavigateBtn::nbRefresh, active);
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    TDataSet* ds = link_->DataSet();
    // On an inactive dataset nothing runs, and OnClick is not raised either.
    if (!link_->Active()) return;
    switch (button) {
    case TNavigateBtn::nbFirst: ds->First(); break;
    case TNavigateBtn::nbPrior: ds->Prior(); break;
    case TNavigateBtn::nbNext: ds->Next(); break;
    case TNavigateBtn::nbLast: ds->Last(); break;
    case TNavigateBtn::nbInsert: ds->Insert(); break;
    case TNavigateBtn::nbDelete:
        // An answer other than Yes leaves before both the deletion and OnClick.
        if (confirmDelete_ &&
            messages().MessageBox(DbMessages::DeleteRecordQuestion(), DbMessages::ConfirmCaption(),
                                  MessageService::Icon::Question, MessageService::Yes | MessageService::No) !=
                MessageService::Yes)
            return;
        ds->Delete();
        break;
    case TNavigateBtn::nbEdit: ds->Edit(); break;
    case TNavigateBtn::nbPost: ds->Post(); break;
    case TNavigateBtn::nbCancel: ds->Cancel(); break;
    case TNavigateBtn::nbRefresh: ds->Refresh(); break;
    }
    // Not reached when the action threw, so a handler can rely on the action having finished.
    if (OnClick) OnClick(this, button);
}

void TDBNavigator::BindLayout(LayoutBinder& binder)
{
    TControl::BindLayout(binder);
    binder.Event("OnClick", OnClick);
    source_.Bind(binder);
}
