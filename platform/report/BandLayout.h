#pragma once
// One printing of a band: its objects' final texts and pictures, memos grown
// to their text, objects below them shifted, and the band's final height.
#include "PreparedPages.h"
#include "TextLayout.h"

// What a band's objects show for the row being printed.
class BandContent {
public:
    virtual ~BandContent() = default;
    // The memo's text for the row, broken into lines (TextLayout::BreakLines).
    virtual TextLayout::BrokenText MemoLines(const MemoObject& memo) = 0;
    // A null image when the field holds no picture.
    virtual QImage Picture(const PictureObject& picture) = 0;
};

struct BandInstance {
    double Height = 0;
    QList<PlacedObject> Objects;  // relative to the band's top-left corner
};

BandInstance LayoutBand(const Band& band, double width, BandContent& content);

// The objects moved by `offset` mm.
void Translate(QList<PlacedObject>& objects, const QPointF& offset);
