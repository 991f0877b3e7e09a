// The display step: the counters that pace what the picture shows (the
// walking picture, the speech texts, the hint window, the area-change
// cover), advanced once per frame after the world, with what this frame's
// picture shows of them kept in g.shown for the renderer.
#pragma once

struct Game;

void updateDisplay(Game& g);
