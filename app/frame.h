#pragma once
struct Game;
// One whole frame: update, draw, pacing.
void updateFrame(Game& g);
