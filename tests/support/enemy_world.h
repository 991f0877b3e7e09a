// A small world for the tests of spawn points, the enemy pass and the enemy
// types: every table empty, a player standing in the middle of the screen,
// every enemy type 30 x 30 pixels unless a test says otherwise. The sounds
// asked for pile up in g.frameOutput (sounds() reads them).
#pragma once
#include <memory>

#include "game/game.h"
#include "game/objects/objects.h"
#include "frame_io.h"

struct EnemyWorld {
    std::unique_ptr<Game> gp;
    Game& g;

    EnemyWorld() : gp(std::make_unique<Game>(newGame(1))), g(*gp) {
        useFakeSounds(g);
        for (int32_t& x : g.blocks.x) x = kEmptyX;
        for (int32_t& x : g.lifts.x) x = kEmptyX;
        for (int32_t& x : g.fixtures.x) x = kEmptyX;
        for (int32_t& x : g.enemies.x) x = kEmptyX;
        for (int32_t& x : g.enemySpawns.x) x = kEmptyX;
        for (int32_t& x : g.effects.x) x = kEmptyX;
        for (int32_t& h : g.enemySpawns.hold) h = 1;
        for (int t = 0; t < kEnemySizeTypes; ++t) {
            g.assets.enemyTypeWidth[t] = 3000;
            g.assets.enemyTypeHeight[t] = 3000;
        }
        g.gameMode = 1;
        g.stageReady = 1;
        g.stageLevel = 1;
        Player& p = g.player;
        p.x = 10000;
        p.y = 20000;
        p.width = 3000;
        p.height = 3600;
        p.life = 1;
        p.hurtTimer = -2;
        p.facing = 1;
    }

    // The sizes the sprite sheets give the types (30 x 30 for the others).
    void useSpriteSizes() {
        static constexpr int32_t kSizes[][3] = {
            {1, 3000, 4300}, {3, 3000, 4400},  {4, 3300, 3500},  {5, 3700, 5500},   {6, 3600, 5000},
            {7, 3200, 3200}, {8, 3700, 4700},  {9, 2600, 3000},  {10, 4600, 1600},  {30, 3000, 3600},
            {31, 4900, 7900}, {79, 12000, 1500}, {80, 7000, 4000}, {81, 7000, 4000}, {83, 4900, 4800},
            {85, 2500, 30000}, {86, 4900, 5900}, {90, 6400, 6300},
        };
        for (const auto& s : kSizes) {
            g.assets.enemyTypeWidth[s[0]] = s[1];
            g.assets.enemyTypeHeight[s[0]] = s[2];
        }
    }

    SoundLog sounds() const { return soundsOf(g); }

    // Creates an enemy through the real creator and returns its slot.
    int32_t put(int32_t type, int32_t x, int32_t y, int32_t variant = 0) {
        const int32_t slot = slotIndex(g.nextEnemy, kEnemyRotation);
        spawnEnemy(g, x, y, 0, 0, type, variant);
        return slot;
    }

    // A fixture (pipe or solid box) at world position (x, y).
    int32_t putFixture(int32_t slot, int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h) {
        Fixtures& f = g.fixtures;
        f.kind[slot] = kind;
        f.x[slot] = x;
        f.y[slot] = y;
        f.width[slot] = w;
        f.height[slot] = h;
        return slot;
    }

    int32_t putBlock(int32_t slot, int32_t kind, int32_t x, int32_t y) {
        g.blocks.type[slot] = kind;
        g.blocks.x[slot] = x;
        g.blocks.y[slot] = y;
        return slot;
    }

    // Puts the player's feet `depth` below the top of enemy i, centred on it.
    void feetInto(int32_t i, int32_t depth) {
        g.player.x = g.enemies.x[i] - g.scrollX + g.enemies.width[i] / 2 - g.player.width / 2;
        g.player.y = g.enemies.y[i] - g.scrollY + depth - g.player.height;
    }
};
