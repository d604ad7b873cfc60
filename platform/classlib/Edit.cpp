#include "Edit.h"

namespace {
// What Qt's line edit takes as "no limit".
constexpr int kUnlimited = 32767;
}

int TEdit::MaxLength() const { return maxLength() == kUnlimited ? 0 : maxLength(); }

void TEdit::SetMaxLength(int length) { setMaxLength(length <= 0 ? kUnlimited : length); }
