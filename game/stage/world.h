// The world tables: fixed-capacity struct-of-arrays tables of 32-bit fields,
// one slot per object. An object is a slot index; x = -9000000 marks an empty
// slot. Field names follow the table: blocks.type[i], enemies.emerge[i], ...
#pragma once
#include <cstdint>

constexpr int32_t kEmptyX = -9000000;

constexpr int kBlockSlots = 641;
constexpr int kLiftSlots = 21;
constexpr int kFixtureSlots = 31;
constexpr int kEnemySlots = 24;
constexpr int kEnemyRotation = 23;  // spawnEnemy wraps here: slot 23 is never handed out
constexpr int kSpawnSlots = 81;
constexpr int kEffectSlots = 201;
constexpr int kBackdropSlots = 41;

constexpr int kMapRows = 17;
constexpr int kMapColumns = 1001;      // columns actually used
constexpr int kMapStorageColumns = 2001;

struct Blocks {
    int32_t x[kBlockSlots];
    int32_t y[kBlockSlots];
    int32_t type[kBlockSlots];
    int32_t content[kBlockSlots];
    int32_t coinCount[kBlockSlots];
    int32_t timer[kBlockSlots];
};

struct Lifts {
    int32_t x[kLiftSlots];
    int32_t y[kLiftSlots];
    int32_t width[kLiftSlots];
    int32_t vy[kLiftSlots];
    int32_t ay[kLiftSlots];
    int32_t motion[kLiftSlots];
    int32_t triggered[kLiftSlots];
    int32_t dir[kLiftSlots];
    int32_t speed[kLiftSlots];
    int32_t counter[kLiftSlots];
    int32_t special[kLiftSlots];
    int32_t kind[kLiftSlots];
};

struct Fixtures {
    int32_t x[kFixtureSlots];
    int32_t y[kFixtureSlots];
    int32_t width[kFixtureSlots];
    int32_t height[kFixtureSlots];
    int32_t kind[kFixtureSlots];
    int32_t variant[kFixtureSlots];
    int32_t state[kFixtureSlots];
    int32_t counter[kFixtureSlots];
};

struct Enemies {
    int32_t x[kEnemySlots];
    int32_t y[kEnemySlots];
    int32_t pushX[kEnemySlots];
    int32_t vy[kEnemySlots];
    int32_t physics[kEnemySlots];
    int32_t type[kEnemySlots];
    int32_t variant[kEnemySlots];
    int32_t timer[kEnemySlots];
    int32_t swing[kEnemySlots];
    int32_t emerge[kEnemySlots];
    int32_t speechTimer[kEnemySlots];
    int32_t speechId[kEnemySlots];
    int32_t width[kEnemySlots];
    int32_t height[kEnemySlots];
    int32_t dir[kEnemySlots];
    int32_t onGround[kEnemySlots];
};

struct EnemySpawns {
    int32_t x[kSpawnSlots];
    int32_t y[kSpawnSlots];
    int32_t type[kSpawnSlots];
    int32_t hold[kSpawnSlots];
    int32_t cooldown[kSpawnSlots];
    int32_t variant[kSpawnSlots];
};

struct Effects {
    int32_t x[kEffectSlots];
    int32_t y[kEffectSlots];
    int32_t vx[kEffectSlots];
    int32_t vy[kEffectSlots];
    int32_t kind[kEffectSlots];
    int32_t ay[kEffectSlots];
    int32_t width[kEffectSlots];
    int32_t height[kEffectSlots];
    int32_t life[kEffectSlots];
};

struct Backdrops {
    int32_t x[kBackdropSlots];
    int32_t y[kBackdropSlots];
    int32_t kind[kBackdropSlots];
};

// A slot counter that some writer left at or past its table's end is wrapped
// before it is used as an index; every creator goes through this.
inline int32_t slotIndex(int32_t counter, int capacity) {
    return (counter >= 0 && counter < capacity) ? counter : 0;
}
