#pragma once
// Progress of long work on a report - preparing, exporting - that the user
// may stop. The work asks after each step whether to go on.
#include <memory>

class QString;
class QWidget;

class ReportProgress {
public:
    virtual ~ReportProgress() = default;
    // `done` of `total` steps (total 0: not known); false once the user asked to stop.
    virtual bool Step(int done, int total) = 0;
};

// A progress window with a Cancel button; it shows only when the work takes
// more than a moment, and keeps the screen answering while it runs.
std::unique_ptr<ReportProgress> ProgressWindow(const QString& caption, QWidget* parent = nullptr);
