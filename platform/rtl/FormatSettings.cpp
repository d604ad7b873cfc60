/*
 * Keeps the settings in a function-local static, built on first use.
 */
#include "FormatSettings.h"

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}
