#pragma once
struct Game;
// One whole frame: update, draw, pacing.
void updateFrame(Game& g);
// The update half of a frame alone (clock, input, play, modes), without
// drawing or pacing: for benchmarks and tools.
void updateGame(Game& g);
