#pragma once
// A drop-down list of texts. Editable (the layout's `editable`) it also takes
// typed text. OnClick and OnChange report what the user chose or typed;
// setting ItemIndex or Text in code raises neither.
#include "KeyPress.h"

#include <QComboBox>

class TComboBox : public TControl<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TComboBox(QWidget* parent = nullptr);

    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    void ClearItems();
    int ItemCount() const { return count(); }
    // -1: none selected.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }
    void SetText(const QString& text);

    // The user picked an item (OnClick, then OnChange) or typed (OnChange).
    TNotifyEvent OnClick;
    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

    void BindLayout(LayoutBinder& binder) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The user picked item `index`; a data-aware combo stores it.
    virtual void ItemPicked(int index);
    // The user typed into an editable combo.
    virtual void TextTyped();
    // The list of items changed; a data-aware combo shows its field again.
    virtual void ItemsChanged() {}

private:
    int pendingIndex_ = -1;
};
