/*
 * Shared Kit helpers: printf-style text through drawText, and handing over the sounds started.
 */
#include "platform/kit.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void Kit::drawFormattedText(int32_t x, int32_t y, int32_t colour, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    drawText(x, y, buffer, colour, 0);
}

std::vector<int32_t> Kit::takeStartedSounds() {
    std::vector<int32_t> out;
    // The swap leaves the member empty, so each start is reported once.
    out.swap(startedSounds_);
    return out;
}
