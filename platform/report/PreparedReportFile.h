#pragma once
// Prepared reports saved to a file and loaded back, so that a report can be
// shown, printed or exported again without its data. The format is described
// in DESIGN.md ("Prepared-report files").
#include "PreparedPages.h"

// Writes `report` to `fileName`, replacing it only once it is complete. EReportError when it cannot.
void SavePreparedReport(const PreparedReport& report, const QString& fileName);
// Reads a file written by SavePreparedReport. EReportError, naming the file,
// when it is missing, of another kind, of a later format or damaged.
PreparedReport LoadPreparedReport(const QString& fileName);
