/*
 * Turns the stored export settings into one run: settles the target name, opens a progress window
 * if wanted, then leaves the writing to the virtual Export.
 */
#include "ReportExport.h"
#include "ReportError.h"
#include "ReportMessages.h"
#include "ReportProgress.h"

#include <QFileDialog>

bool TReportExport::Execute(const PreparedReport& report, QWidget* dialogParent)
{
    // Checked first, so the user is not asked for a file name in vain.
    if (report.IsEmpty()) throw EReportError(ReportMessages::NothingToExport());
    QString target = fileName_;
    if (showDialog_) {
        target = QFileDialog::getSaveFileName(dialogParent, ReportMessages::ExportTo(Caption()), fileName_, FileFilter(),
                                              nullptr, QFileDialog::DontConfirmOverwrite);
        if (target.isEmpty()) return false;
    }
    // Reached only with the dialog off, since a dismissed dialog has already returned false.
    if (target.isEmpty()) throw EReportError(ReportMessages::ExportFileMissing(Caption()));
    const std::unique_ptr<ReportProgress> progress =
        showProgress_ ? ProgressWindow(ReportMessages::Exporting(Caption()), dialogParent) : nullptr;
    // Failures throw, so an empty list here means the run was stopped through the progress window.
    return !Export(report, target, progress.get()).isEmpty();
}
