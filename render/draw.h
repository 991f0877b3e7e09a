// The pieces of the play-field drawing, shared by renderFrame and the stage
// overview pictures. Each table drawer walks its whole table in slot order.
#pragma once
#include <cstdint>

#include "render/paint.h"

// Row offset of the current theme into the block group: 30 for theme 2,
// 60 for 4, 90 for 5, 0 otherwise.
int32_t themeRowOffset(int32_t theme);

// Target, clear, and the theme's background colour over the whole window.
void startFrame(Paint& d);

void drawBackdrops(Paint& d);
void drawEffects(Paint& d);
void drawLifts(Paint& d);
void drawPlayer(Paint& d);
// The player's sprite cell now: standing, walking, in the air, dying, giant.
struct Player;
int32_t playerPictureCell(const Player& p);
void drawEnemies(Paint& d);       // every type but the fire bars
void drawBlocks(Paint& d);
void drawFixtures(Paint& d);      // solid boxes, pipe bodies, falling rows, goal, checkpoint
void drawFixturesOver(Paint& d);  // enterable pipes and block walls, over everything before
void drawFireBars(Paint& d);
