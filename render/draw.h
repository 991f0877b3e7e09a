// The pieces of the play-field drawing, shared by renderFrame and the stage
// overview pictures. Each table drawer walks its whole table in slot order.
#pragma once
#include <cstdint>

struct Game;

// Row offset of the current theme into the block group: 30 for theme 2,
// 60 for 4, 90 for 5, 0 otherwise.
int32_t themeRowOffset(int32_t theme);
// An image with its top left at (x, y), transparent, mirrored while
// g.drawMirrored is 1. The empty handle 0 draws nothing.
void drawPicture(Game& g, int32_t x, int32_t y, int32_t handle);

// Target, clear, the theme's background colour over the whole window, and
// the slippery floor of the winter theme.
void startFrame(Game& g);

void drawBackdrops(Game& g);
void drawEffects(Game& g);
void drawLifts(Game& g);
void drawPlayer(Game& g);        // also advances the walking frame
void drawEnemies(Game& g);       // every type but the fire bars
void drawBlocks(Game& g);
void drawFixtures(Game& g);      // solid boxes, pipe bodies, falling rows, goal, checkpoint
void drawFixturesOver(Game& g);  // enterable pipes and block walls, over everything before
void drawFireBars(Game& g);
