#pragma once
// The tokenizer of the host's extra parameters.
#include <QString>

// Splits `texto` into items at blanks, a double-quoted item running to the next
// double quote; the items go to a new list in gSlParams, except those that begin
// with AND (any case), which leave the list; the first of them in the text is
// left in `texto`, else the empty text.
void SepararParametros(QString& texto);
