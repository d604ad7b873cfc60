/*
 * Paints each prepared page into a white image at the chosen resolution and saves it as a JPEG.
 * Export first writes all pages to .part files beside their targets, then renames them, so
 * cancelling or a failed save leaves existing files as they were.
 */
#include "JpegExport.h"
#include "PageRenderer.h"
#include "ReportError.h"
#include "ReportMessages.h"
#include "ReportProgress.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

QStringList TJpegExport::FileNames(const QString& fileName, int pageCount)
{
    if (pageCount <= 1) return {fileName};
    const QFileInfo info(fileName);
    // Only the last extension is split off: a.b.jpg with three pages gives a.b_1.jpg to a.b_3.jpg.
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString base = fileName.left(fileName.size() - suffix.size());
    QStringList names;
    for (int i = 1; i <= pageCount; ++i) names << QStringLiteral("%1_%2%3").arg(base).arg(i).arg(suffix);
    return names;
}

QStringList TJpegExport::Export(const PreparedReport& report, const QString& fileName, ReportProgress* progress) const
{
    if (report.IsEmpty()) throw EReportError(ReportMessages::NothingToExport());
    const QStringList names = FileNames(fileName, report.PageCount());
    // Every page is written aside first; the targets are replaced once all are there.
    QStringList parts;
    const auto discard = [&parts] {
        for (const QString& part : parts) QFile::remove(part);
    };
    for (int i = 0; i < report.PageCount(); ++i) {
        if (progress && !progress->Step(i, report.PageCount())) {
            discard();
            return {};
        }
        const PreparedPage& page = report.Pages[i];
        // Page sizes are in millimetres: 210 mm at 96 dpi is 210 / 25.4 * 96 = 793.7, so 794
        // pixels.
        const QSize size(qRound(page.Size.width() / 25.4 * resolution_), qRound(page.Size.height() / 25.4 * resolution_));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        const int dotsPerMeter = qRound(resolution_ / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        {
            // The painter's scope ends before the save, because painting on the image must be
            // finished by then.
            QPainter painter(&image);
            RenderPage(painter, page, resolution_);
        }
        // Listed before saving, so a partly written file is discarded too.
        parts << names[i] + QStringLiteral(".part");
        if (!image.save(parts.last(), "JPEG", quality_)) {
            discard();
            throw EReportError(ReportMessages::FileNotWritten(names[i]));
        }
    }
    for (int i = 0; i < names.size(); ++i) {
        // QFile::rename does not overwrite an existing file.
        QFile::remove(names[i]);
        if (!QFile::rename(parts[i], names[i])) {
            discard();
            throw EReportError(ReportMessages::FileNotWritten(names[i]));
        }
    }
    return names;
}
