// A picture of one whole stage area at 1:1, for level design.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Canvas;
struct Game;

// Builds (world, level, area) on g, draws it into the canvas and writes one PNG of every column the
// area uses, with spawn points shown by their enemy's picture and trigger
// zones outlined. Returns false with a one-line error on failure.
bool writeStageOverview(Game& g, Canvas& canvas, int32_t world, int32_t level, int32_t area, const std::string& path,
                        std::string& error);

// The top of the picture in world hundredths of a pixel (the top of map row
// 0), and its height in pixels (every map row).
constexpr int32_t kOverviewTopY = -1200;
constexpr int32_t kOverviewHeight = 17 * 29;
// The same picture as pixels (0xRRGGBB, `width` x kOverviewHeight), drawn
// into the canvas's back picture slice by slice and never shown; without
// `markers` it leaves out the spawn points, the zones and the player's start.
bool drawAreaPixels(Game& g, Canvas& canvas, int32_t world, int32_t level, int32_t area, bool markers,
                    std::vector<uint32_t>& picture, int32_t& width, std::string& error);
