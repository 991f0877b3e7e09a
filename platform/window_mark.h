// The small "PAUSE" mark the window lays over the last picture while play is
// paused. It is drawn over a copy for the screen only: the game's picture
// (and a screenshot of it) stays as the game drew it.
#pragma once
#include <cstdint>
#include <vector>

// Draws the mark into a 0xRRGGBB picture of the given size, centred across
// near the foot: a dark see-through plate with the word in white.
void drawPauseMark(std::vector<uint32_t>& pixels, int32_t width, int32_t height);
