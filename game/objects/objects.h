// The per-frame object passes and the creators.
#pragma once
#include <cstdint>

struct Game;

void updateBlocks(Game& g);
void removeBlock(Game& g, int32_t i);
void breakBlock(Game& g, int32_t i);
void coinPop(Game& g, int32_t i);

void updateFixtures(Game& g);
void updateLifts(Game& g);

void updateEffects(Game& g);
void spawnEffect(Game& g, int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t ay,
                 int32_t width, int32_t height, int32_t kind, int32_t life);

// Once per frame: counts each live spawn point's cooldown down and, when its x or y window and
// hold or cooldown allow, calls spawnEnemy with that point's position, type and variant.
void updateEnemySpawns(Game& g);
// Writes the enemy into the slot nextEnemy names, wrapped to the rotation size, then advances
// nextEnemy, so the oldest enemy is overwritten first.
void spawnEnemy(Game& g, int32_t x, int32_t y, int32_t pushX, int32_t vy, int32_t type, int32_t variant);

void updateEnemies(Game& g);
void collideEnemyWithTerrain(Game& g, int32_t i);
