/*
 * Wraps a Qt progress dialog behind the ReportProgress interface: the work calls Step() as it
 * advances and stops when that returns false.
 */
#include "ReportProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

class Window : public ReportProgress {
public:
    Window(const QString& caption, QWidget* parent) : dialog_(caption, QStringLiteral("Cancelar"), 0, 0, parent)
    {
        dialog_.setWindowTitle(caption);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(500);
        // Otherwise reaching the maximum would reset and hide the dialog.
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
    }

    bool Step(int done, int total) override
    {
        if (dialog_.maximum() != total) dialog_.setMaximum(total);
        // Clamped to the maximum; a total of 0 makes Qt show a busy bar instead.
        dialog_.setValue(total > 0 ? std::min(done, total) : done);
        // A modal progress dialog handles events itself only while it shows.
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

}  // namespace

std::unique_ptr<ReportProgress> ProgressWindow(const QString& caption, QWidget* parent)
{
    return std::make_unique<Window>(caption, parent);
}
