#pragma once
// Pages behind tabs. Only the active page is shown: activating a page shows
// it and hides the page left. A page whose tab is not visible can still be
// made active in code. OnChange reports a page the user chose, not one set in code.
#include "Control.h"

#include <QTabWidget>

class TPageControl;

class TTabSheet : public TControl<QWidget> {
    Q_OBJECT
    Q_PROPERTY(bool TabVisible READ TabVisible WRITE SetTabVisible)
public:
    explicit TTabSheet(QWidget* parent = nullptr) : TControl<QWidget>(parent) {}

    // The page control it is a page of, or null before it is added to one.
    TPageControl* PageControl() const;
    int PageIndex() const;
    QString Caption() const;
    void SetCaption(const QString& caption);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);

private:
    bool tabVisible_ = true;
};

class TPageControl : public TControl<QTabWidget> {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);

    int PageCount() const { return count(); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);

    TNotifyEvent OnChange;

    void BindLayout(LayoutBinder& binder) override;

protected:
    void tabInserted(int index) override;

private:
    bool inCode_ = false;
};
