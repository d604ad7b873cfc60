#pragma once
// Draws prepared pages. Every output - preview, printer, PDF, JPEG - goes
// through here, so they all show the same thing.
#include "PreparedPages.h"

#include <QPageLayout>

class QPainter;

// The paper of a page for a printer or a PDF writer: its size and orientation, no margins.
QPageLayout PaperLayout(const PreparedPage& page);

// Draws `page` with its top-left corner at the painter's origin, at
// `pixelsPerInch` device pixels per inch of paper (zoom included). The page's
// white paper is the caller's to draw.
void RenderPage(QPainter& painter, const PreparedPage& page, double pixelsPerInch);
