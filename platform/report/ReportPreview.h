#pragma once
// The preview window of a prepared report: one page at a time at the chosen
// zoom, with the buttons the report's preview options allow (print, load and
// save of the prepared pages, one export per export component and a quick
// export to the first, zoom, find, outline, page setup, page navigation).
#include "classlib/Form.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QToolBar;
class TReport;
class PreviewPageView;

class TReportPreview : public TForm {
    Q_OBJECT
public:
    explicit TReportPreview(TReport& report, TComponent* owner = nullptr);
    ~TReportPreview() override;

    int PageIndex() const { return page_; }  // from 0
    void SetPageIndex(int index);
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    // The next text, after the one found last, that contains `text` (ignoring
    // case): shows its page, marks it and returns true; false when there is none.
    bool Find(const QString& text);
    // The page setup dialog; accepting it prepares the report again on the new paper.
    void PageSetup();
    // Save and load of the prepared pages, each after its file dialog.
    void Save();
    void Load();

private:
    // Shows page_; pages replaced since the last call are shown from the first.
    void refresh();

    TReport& report_;
    PreviewPageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QListWidget* outline_ = nullptr;
    QList<QToolBar*> bars_;
    int page_ = 0;
    double zoom_ = 1;
    int foundPage_ = -1;
    int foundObject_ = -1;
    quint64 shownVersion_ = ~quint64(0);
};
