#pragma once
// A captioned group of radio buttons, one per item, laid out down `Columns`
// columns. ItemIndex is the selected item (-1: none).
#include "Control.h"

#include <QGroupBox>
#include <QRadioButton>

class QGridLayout;

class TRadioGroup : public TControl<QGroupBox> {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    const QStringList& Items() const { return items_; }
    void SetItems(const QStringList& items);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    int ItemIndex() const { return index_; }
    void SetItemIndex(int index);
    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool stop);
    // The button of an item, for a user's click in tests.
    QRadioButton* Button(int index) const { return buttons_.value(index); }

    // The user picked an item.
    TNotifyEvent OnClick;

    void BindLayout(LayoutBinder& binder) override;

protected:
    // The user clicked item `index`; selects it and raises OnClick. A
    // data-aware group may refuse, and the selection then stays.
    virtual void ItemPicked(int index);
    // Selects without raising anything; the buttons follow.
    void ShowIndex(int index);

private:
    void rebuild();
    void focusButtons();

    QStringList items_;
    int columns_ = 1;
    int index_ = -1;
    int pendingIndex_ = -1;
    bool tabStop_ = true;
    QList<QRadioButton*> buttons_;
    QGridLayout* grid_;
};
