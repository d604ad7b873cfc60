#pragma once
// A report: a template, the host's variable handler and script functions, the
// pages of its last preparation, and showing, printing and exporting them.
// The data sets and export components it uses are its owner's components.
#include "PreparedPages.h"
#include "ReportTemplate.h"
#include "classlib/Component.h"

#include <QFlags>
#include <functional>

class QPrinter;
class TReportDataSet;
class TReportExport;
class ReportProgress;

// The buttons of the preview window.
enum class PreviewButton {
    Print = 1, Export = 2, Zoom = 4, Find = 8, PageSetup = 16, Navigator = 32,
    Load = 64, Save = 128, Outline = 256, QuickExport = 512
};
Q_DECLARE_FLAGS(PreviewButtons, PreviewButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PreviewButtons)

struct PreviewOptions {
    double Zoom = 1.0;  // 1.0 is 100 %
    PreviewButtons Buttons = PreviewButton::Print | PreviewButton::Export | PreviewButton::Zoom | PreviewButton::Find |
                             PreviewButton::PageSetup | PreviewButton::Navigator | PreviewButton::Load | PreviewButton::Save |
                             PreviewButton::Outline | PreviewButton::QuickExport;
};

struct PrintOptions {
    QString Printer;         // empty: the system's default printer
    bool ShowDialog = true;  // let the user choose printer and pages first
};

class TReport : public TComponent {
public:
    explicit TReport(TComponent* owner = nullptr);
    ~TReport() override;

    // Replace the template; errors (EReportError) leave the old one in place.
    void LoadFromFile(const QString& fileName);
    void LoadFromXml(const QString& xml);
    const ReportTemplate& Template() const { return template_; }
    // The page settings the next preparation uses (the preview's page setup).
    void SetPage(const PageSettings& page) { template_.Page = page; }

    // Registers a script function by its declaration, e.g.
    // "function ConsultarQuerys : Boolean;". Calls of it reach OnUserFunction.
    void AddFunction(const QString& declaration, const QString& category = {}, const QString& description = {});
    const QList<ScriptFunction>& Functions() const { return functions_; }

    // Asked for every variable a memo, condition or script reads; sets `value`
    // for the names it serves and leaves it Null for the others, which are
    // then the template's declared variables.
    std::function<void(const QString& varName, Variant& value)> OnGetValue;
    // Runs a registered function; `methodName` is spelled as registered.
    std::function<Variant(const QString& methodName, const QList<Variant>& params)> OnUserFunction;

    // Prepares the pages; with clearLast false they follow the pages already
    // prepared. False when the user stopped it through `progress`. The pages
    // before are released first when clearLast is true, so a stopped or failed
    // preparation then leaves no pages; appending keeps them.
    bool PrepareReport(bool clearLast = true, ReportProgress* progress = nullptr);
    // Prepares, with a progress window, and shows the preview window until the user closes it.
    void ShowReport(bool clearLast = true);
    // Shows the pages already prepared.
    void ShowPreparedReport();
    const PreparedReport& PreparedPages() const { return prepared_; }
    // Changes whenever the prepared pages are replaced, for views that show them.
    quint64 PagesVersion() const { return pagesVersion_; }
    // The prepared pages to and from a file of prepared reports; a file that
    // cannot be read raises EReportError and the pages stay as they were.
    void SavePreparedReport(const QString& fileName) const;
    void LoadPreparedReport(const QString& fileName);

    // Prints the prepared pages (preparing them first when there are none) on
    // the printer of PrintOptions; false when the user cancelled the dialog.
    bool Print();
    // Prints the prepared pages on `printer` as it is set up.
    void Print(QPrinter& printer) const;

    ::PreviewOptions& PreviewOptions() { return preview_; }
    ::PrintOptions& PrintOptions() { return print_; }

    // The owner's data set with that user name, or null.
    TReportDataSet* FindDataSet(const QString& userName) const;
    // The owner's export components, in the owner's order.
    QList<TReportExport*> Exports() const;

private:
    const ScriptFunction* findFunction(const QString& name) const;

    ReportTemplate template_;
    QList<ScriptFunction> functions_;
    void setPrepared(PreparedReport pages);

    PreparedReport prepared_;
    quint64 pagesVersion_ = 0;
    ::PreviewOptions preview_;
    ::PrintOptions print_;
};
