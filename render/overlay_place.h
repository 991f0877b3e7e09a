// Where the record overlay goes in the view: a place over the background
// alone, clear of everything solid (the ground, bricks, pipes, walls, lifts
// and the falling rows), chosen from the world tables for the view as it
// stands. The top left corner first, then the top right, then further down
// along the two sides: a cave's ceiling pushes it below, a pipe across the
// corner to the other side.
#pragma once
#include <cstdint>

struct Game;

struct ScreenBox {
    int32_t x = 0, y = 0, w = 0, h = 0;   // picture pixels
    bool operator==(const ScreenBox&) const = default;
};

// True when something solid is drawn inside the box (in the view's pixels).
bool terrainUnder(const Game& g, const ScreenBox& box);

// A box of the given size placed where it covers no terrain: the top left
// corner when it is clear, else the place of `keep` while that is clear (so
// the overlay moves only when something solid reaches it), else the first
// clear place. When no
// place in the view is clear, the top left corner.
ScreenBox placeOverlay(const Game& g, int32_t w, int32_t h, const ScreenBox* keep);
