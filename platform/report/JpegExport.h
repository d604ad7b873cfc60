#pragma once
// Export to JPEG images, one file per page: a one-page report goes to the
// file name itself, a longer one to name_1.jpg, name_2.jpg, ...
#include "ReportExport.h"

class TJpegExport : public TReportExport {
public:
    explicit TJpegExport(TComponent* owner = nullptr) : TReportExport(owner) {}

    int Quality() const { return quality_; }  // 0..100
    void SetQuality(int q) { quality_ = q; }
    int Resolution() const { return resolution_; }  // pixels per inch of paper
    void SetResolution(int dpi) { resolution_ = dpi; }

    QString Caption() const override { return QStringLiteral("JPEG"); }
    QString FileFilter() const override { return QStringLiteral("Imagen JPEG (*.jpg *.jpeg)"); }
    QStringList Export(const PreparedReport& report, const QString& fileName, ReportProgress* progress = nullptr) const override;

    // The files a report of that many pages goes to.
    static QStringList FileNames(const QString& fileName, int pageCount);

private:
    int quality_ = 95;
    int resolution_ = 96;
};
