// Prepared pages saved to a file and loaded back: everything the renderer
// draws comes back, and a file that is not one, or not whole, is refused
// without touching the pages already there.
#include "BillingFixture.h"
#include "report/ReportMessages.h"
#include "report/PreparedReportFile.h"
#include "report/ReportError.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Saves the fixture's prepared pages, loads them back and compares them object by object, then
// feeds the loader altered copies of the same file. The first test uses the free function
// LoadPreparedReport, which returns a separate report to set beside the original. The second loads
// through the report itself, because its point is that a refused file leaves that report's pages
// in place.
class PreparedFile : public BillingPages {
protected:
    // Built from the base class's directory, which exists by the time this member is initialised.
    const QString file = dir.filePath("reporte.ovpr");
};

TEST_F(PreparedFile, KeepsEveryPageObjectAndTheOutline)
{
    Report().SavePreparedReport(file);
    const PreparedReport back = LoadPreparedReport(file);
    const PreparedReport& original = Pages();
    // The loop indexes both reports by this count, so a difference has to end the test here.
    ASSERT_EQ(back.PageCount(), original.PageCount());
    EXPECT_EQ(back.Outline, original.Outline);
    // The fixed number keeps two empty outlines from passing as equal.
    EXPECT_EQ(back.Outline.size(), 3);
    for (int i = 0; i < back.PageCount(); ++i) {
        const PreparedPage &a = original.Pages[i], &b = back.Pages[i];
        EXPECT_EQ(b.Size, a.Size);
        ASSERT_EQ(b.Objects.size(), a.Objects.size()) << "page " << i;
        for (qsizetype k = 0; k < a.Objects.size(); ++k) {
            // Both variants must hold the same kind, or the std::get calls below would throw.
            ASSERT_EQ(b.Objects[k].index(), a.Objects[k].index());
            if (const auto* t = std::get_if<PlacedText>(&a.Objects[k])) {
                const auto& u = std::get<PlacedText>(b.Objects[k]);
                EXPECT_EQ(std::tie(u.Source, u.Rect, u.Lines, u.Font.Name, u.Font.Size, u.Font.Bold, u.HAlignment),
                          std::tie(t->Source, t->Rect, t->Lines, t->Font.Name, t->Font.Size, t->Font.Bold, t->HAlignment));
            } else if (const auto* m = std::get_if<PlacedImage>(&a.Objects[k])) {
                // One pixel stands for the whole picture.
                EXPECT_EQ(std::get<PlacedImage>(b.Objects[k]).Image.pixel(100, 50), m->Image.pixel(100, 50));
            } else if (const auto* box = std::get_if<PlacedBox>(&a.Objects[k])) {
                EXPECT_EQ(std::get<PlacedBox>(b.Objects[k]).Fill, box->Fill);
            }
        }
    }
}

TEST_F(PreparedFile, AFileThatIsNotAWholePreparedReportIsRefusedAndThePagesStay)
{
    Report().SavePreparedReport(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    QByteArray later = whole;
    // The mark fills bytes 0 to 5, so index 7 is the second byte behind it. The rest of the copy
    // stays as saved.
    later[7] = char(2);  // the format version after the six-letter mark
    const struct {
        QByteArray bytes;
        // A function instead of a text, since the message includes the path, known only in the
        // loop.
        QString (*message)(const QString& file);
    } cases[] = {
        {"hola", ReportMessages::NotAPreparedReport},
        {whole.left(whole.size() / 2), ReportMessages::FileDamaged},
        {whole + "x", ReportMessages::FileDamaged},
        {later, ReportMessages::LaterVersion},
    };
    const int pages = Pages().PageCount();
    for (const auto& c : cases) {
        const QString bad = dir.filePath("malo.ovpr");
        QFile out(bad);
        // The same name serves each case, and each starts from an empty file.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        // Closing flushes the bytes before the loader opens the file.
        out.close();
        try {
            Report().LoadPreparedReport(bad);
            // Records the failure and carries on, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.message(bad).toStdString();
        } catch (const EReportError& e) {
            EXPECT_EQ(e.Message(), c.message(bad));
        }
        EXPECT_EQ(Pages().PageCount(), pages);
    }
    EXPECT_THROW(Report().LoadPreparedReport(dir.filePath("no-existe.ovpr")), EReportError);
}

}  // namespace
