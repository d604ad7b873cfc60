/*
 * Picks a page's texts by their memo's name; the pointers lead into Objects and last while that
 * list is unchanged.
 */
#include "PreparedPages.h"
#include "rtl/Text.h"

QList<const PlacedText*> PreparedPage::TextsOf(const QString& memoName) const
{
    QList<const PlacedText*> found;
    for (const PlacedObject& o : Objects)
        if (const auto* t = std::get_if<PlacedText>(&o); t && SameText(t->Source, memoName)) found.append(t);
    return found;
}
