/*
 * Turns a prepared report into one PDF file by drawing each page through RenderPage onto a
 * QPdfWriter. The writer feeds a QSaveFile, so the target is replaced by the commit at the end and
 * stays as it was after a cancel or an error. Author and subject travel in an XMP packet built
 * beforehand.
 */
#include "PdfExport.h"
#include "PageRenderer.h"
#include "ReportError.h"
#include "ReportMessages.h"
#include "ReportProgress.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
// The values go inside XML elements, where a bare & or < would make the packet malformed.
QString escaped(const QString& s) { return s.toHtmlEscaped(); }
}  // namespace

QByteArray TPdfExport::metadata() const
{
    // The document information as XMP, where PDF readers look for author and subject.
    QString rdf;
    if (!author_.isEmpty())
        rdf += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>").arg(escaped(author_));
    if (!subject_.isEmpty())
        rdf += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:description>")
                   .arg(escaped(subject_));
    return QStringLiteral(
               "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">%1</rdf:Description>"
               "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")
        .arg(rdf)
        .toUtf8();
}

QStringList TPdfExport::Export(const PreparedReport& report, const QString& fileName, ReportProgress* progress) const
{
    if (report.IsEmpty()) throw EReportError(ReportMessages::NothingToExport());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw EReportError(ReportMessages::FileNotWritten(fileName));
    QPdfWriter writer(&file);
    writer.setCreator(creator_);
    if (!author_.isEmpty() || !subject_.isEmpty()) writer.setDocumentXmpMetadata(metadata());
    // A layout takes effect on the page that starts next, so the first page's is set before the
    // painter begins and the others' before newPage.
    writer.setPageLayout(PaperLayout(report.Pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) throw EReportError(ReportMessages::FileNotWritten(fileName));
    for (int i = 0; i < report.PageCount(); ++i) {
        // Asked before page i is drawn; the empty list tells the caller that no file was made.
        if (progress && !progress->Step(i, report.PageCount())) {
            painter.end();
            file.cancelWriting();
            return {};
        }
        if (i > 0) {
            writer.setPageLayout(PaperLayout(report.Pages[i]));
            writer.newPage();
        }
        RenderPage(painter, report.Pages[i], writer.resolution());
    }
    // Ending the painter makes the writer finish the document, so it comes before the commit.
    painter.end();
    if (!file.commit()) throw EReportError(ReportMessages::FileNotWritten(fileName));
    return {fileName};
}
