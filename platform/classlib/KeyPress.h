#pragma once
// OnKeyPress for every control that takes typed characters: the handler sees
// the character before the control does and may change it or discard it.
#include "Control.h"

#include <QKeyEvent>

// Runs `handler` on the character that `e` types and hands the key on to
// `pass` with the character the handler left; a character set to 0 (or a
// handler that raised) discards the key. Keys that type nothing pass as they are.
void DispatchKeyPress(TComponent* sender, const TKeyPressEvent& handler, QKeyEvent* e,
                      const std::function<void(QKeyEvent*)>& pass);
