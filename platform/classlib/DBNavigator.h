#pragma once
// A row of buttons that move through and edit its data source's dataset.
// Each button is enabled only when its action makes sense in the dataset's
// state; Delete asks before it deletes.
#include "Control.h"
#include "FieldDataLink.h"

#include <QToolButton>
#include <QWidget>
#include <array>

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
constexpr int kNavigateButtons = 10;

// The button pressed, after its action ran.
using TNavClickEvent = std::function<void(TComponent* sender, TNavigateBtn button)>;

class TDBNavigator : public TControl<QWidget> {
    Q_OBJECT
    Q_PROPERTY(QStringList VisibleButtons READ visibleButtonNames WRITE setVisibleButtonNames)
    Q_PROPERTY(QStringList Hints READ Hints WRITE SetHints)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool ConfirmDelete READ ConfirmDelete WRITE SetConfirmDelete)
public:
    explicit TDBNavigator(QWidget* parent = nullptr);
    ~TDBNavigator() override;

    TDataSource* DataSource() const { return source_.Get(); }
    void SetDataSource(TDataSource* source) { source_.Set(source); }

    bool IsVisible(TNavigateBtn button) const;
    void SetButtonVisible(TNavigateBtn button, bool visible);
    // One hint per button in the order of TNavigateBtn; a missing or empty line keeps the standard hint.
    const QStringList& Hints() const { return hints_; }
    void SetHints(const QStringList& hints);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }

    QToolButton* Button(TNavigateBtn button) const { return buttons_[size_t(button)]; }
    // Runs a button's action as a click would (errors propagate).
    void BtnClick(TNavigateBtn button);

    TNavClickEvent OnClick;

    void BindLayout(LayoutBinder& binder) override;

private:
    class Link;
    QStringList visibleButtonNames() const;
    void setVisibleButtonNames(const QStringList& names);
    void updateButtons();
    void applyHints();

    std::unique_ptr<Link> link_;
    DataSourceBinding source_;
    std::array<QToolButton*, kNavigateButtons> buttons_{};
    QStringList hints_;
    bool flat_ = false;
    bool confirmDelete_ = true;
};
