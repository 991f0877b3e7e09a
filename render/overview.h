// A picture of one whole stage area at 1:1, for level design.
#pragma once
#include <cstdint>
#include <string>

class Kit;
struct Game;

// Builds (world, level, area) on g, draws it through the kit and writes one PNG of every column the
// area uses, with spawn points shown by their enemy's picture and trigger
// zones outlined. Returns false with a one-line error on failure.
bool writeStageOverview(Game& g, Kit& kit, int32_t world, int32_t level, int32_t area, const std::string& path,
                        std::string& error);
