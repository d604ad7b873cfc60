#include "ReportExport.h"
#include "ReportError.h"
#include "ReportProgress.h"

#include <QFileDialog>

bool TReportExport::Execute(const PreparedReport& report, QWidget* dialogParent)
{
    if (report.IsEmpty()) throw EReportError(QStringLiteral("No hay páginas preparadas para exportar"));
    QString target = fileName_;
    if (showDialog_) {
        target = QFileDialog::getSaveFileName(dialogParent, QStringLiteral("Exportar a %1").arg(Caption()), fileName_, FileFilter(),
                                              nullptr, QFileDialog::DontConfirmOverwrite);
        if (target.isEmpty()) return false;
    }
    if (target.isEmpty()) throw EReportError(QStringLiteral("Falta el nombre del archivo para exportar a %1").arg(Caption()));
    const std::unique_ptr<ReportProgress> progress =
        showProgress_ ? ProgressWindow(QStringLiteral("Exportando a %1").arg(Caption()), dialogParent) : nullptr;
    return !Export(report, target, progress.get()).isEmpty();
}
