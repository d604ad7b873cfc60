#pragma once
// An export of prepared pages to files. The preview offers one button for
// each export component that its report's owner holds.
#include "PreparedPages.h"
#include "classlib/Component.h"

class QWidget;
class ReportProgress;

class TReportExport : public TComponent {
public:
    explicit TReportExport(TComponent* owner = nullptr) : TComponent(owner) {}

    // The file written; with ShowDialog, the name the save dialog proposes.
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    // Ask for the file name before exporting (an existing file is replaced without asking).
    bool ShowDialog() const { return showDialog_; }
    void SetShowDialog(bool on) { showDialog_ = on; }

    // Show a progress window with Cancel while exporting.
    bool ShowProgress() const { return showProgress_; }
    void SetShowProgress(bool on) { showProgress_ = on; }

    // "PDF", "JPEG": what the preview's button says.
    virtual QString Caption() const = 0;
    // For the save dialog: "Archivo PDF (*.pdf)".
    virtual QString FileFilter() const = 0;
    // Writes the pages; returns the files written. EReportError when it
    // cannot. Stopped through `progress`, it returns nothing and leaves every
    // file as it was: the files are written aside and replace their targets
    // only once all are complete.
    virtual QStringList Export(const PreparedReport& report, const QString& fileName, ReportProgress* progress = nullptr) const = 0;

    // Exports to FileName, asking for it first when ShowDialog; false when the user cancelled.
    bool Execute(const PreparedReport& report, QWidget* dialogParent = nullptr);

private:
    QString fileName_;
    bool showDialog_ = true;
    bool showProgress_ = true;
};
