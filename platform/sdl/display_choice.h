// The window's choices about the display: whether there is a graphics card
// to draw with, and how many of the display's refreshes each frame is shown
// for. Pure decisions, so that any machine's answers can be tried.
#pragma once
#include <cstdint>
#include <string>

// Whether a GL renderer's name (GL_RENDERER) is one that draws on the
// processor: Mesa's llvmpipe, softpipe and swrast, and the like. Such a
// "graphics card" only costs start-up time, memory and processor time
// compared with scaling the picture ourselves.
bool isSoftwareGlRenderer(const std::string& name);

// Whether the folder (normally /dev/dri) holds a render node, the device a
// program draws on a graphics card through, that this user may open.
bool hasRenderNode(const std::string& folder);

// The number of refreshes of a display of `hz` that each frame of
// `budgetMs` is shown for when the display paces the frames: the fewest
// that last at least the budget, if they last at most 5 % longer (a 33 ms
// frame on 60 Hz: 2, the game at exactly 30 frames a second; a 16 ms
// frame: 1, at 60). 0 when no whole number fits (at 144 Hz, 33 ms are
// 4.75 refreshes) or the rate is unknown: the game's clock paces the
// frames, and each is shown from the first refresh after it is drawn.
int32_t refreshesPerFrame(int32_t budgetMs, int32_t hz);
