#pragma once
// Export to one PDF file: a PDF page of each page's size, fonts embedded,
// no page margins.
#include "ReportExport.h"

class TPdfExport : public TReportExport {
public:
    explicit TPdfExport(TComponent* owner = nullptr) : TReportExport(owner) {}

    // Document information written into the file; empty ones are left out.
    const QString& Author() const { return author_; }
    void SetAuthor(const QString& v) { author_ = v; }
    const QString& Subject() const { return subject_; }
    void SetSubject(const QString& v) { subject_ = v; }
    // The program that made the document.
    const QString& Creator() const { return creator_; }
    void SetCreator(const QString& v) { creator_ = v; }

    QString Caption() const override { return QStringLiteral("PDF"); }
    QString FileFilter() const override { return QStringLiteral("Archivo PDF (*.pdf)"); }
    QStringList Export(const PreparedReport& report, const QString& fileName, ReportProgress* progress = nullptr) const override;

private:
    QByteArray metadata() const;

    QString author_;
    QString subject_;
    QString creator_;
};
