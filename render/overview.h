// A picture of one whole stage area at 1:1, for level design and the death maps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Canvas;
struct Game;

// The top of the picture in world hundredths of a pixel (the top of map row
// 0), and its height in pixels (every map row).
constexpr int32_t kOverviewTopY = -1200;
constexpr int32_t kOverviewHeight = 17 * 29;
// The area built in `g` (buildAreaAlone) as one picture of every column it
// uses: pixels 0xRRGGBB, `width` x kOverviewHeight, drawn into the canvas's back
// picture slice by slice and never shown. With `markers` the spawn points
// show their enemy's picture, the trigger zones are outlined and the player
// stands at the start. False with a one-line error when the canvas shows no
// picture.
bool drawAreaPixels(const Game& g, Canvas& canvas, bool markers, std::vector<uint32_t>& picture, int32_t& width,
                    std::string& error);
