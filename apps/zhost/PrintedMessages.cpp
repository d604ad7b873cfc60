/*
 * Every message goes through one print helper to standard error, and exceptions and Error or
 * Warning boxes also raise the count main checks after the load.
 */
#include "PrintedMessages.h"

#include <cstdio>

namespace {
void print(const QString& text) { std::fprintf(stderr, "zhost: %s\n", text.toLocal8Bit().constData()); }
}  // namespace

void PrintedMessages::ShowMessage(const QString& text) { print(text); }

int PrintedMessages::MessageBox(const QString& text, const QString&, Icon icon, int buttons)
{
    print(text);
    if (icon == Icon::Error || icon == Icon::Warning) ++errors_;
    // Cancel is tested first, so a box offering both Cancel and No gets Cancel.
    if (buttons & Cancel) return Cancel;
    if (buttons & No) return No;
    return Ok;
}

void PrintedMessages::ShowException(const QString& text)
{
    print(text);
    ++errors_;
}
