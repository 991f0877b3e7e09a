// All game state in one plain struct. A test makes a fresh game with
// `Game g = newGame(seed);`. Nothing of the game lives anywhere else.
#pragma once
#include <cstdint>

#include "game/assets.h"
#include "game/random.h"
#include "game/step.h"
#include "game/player/player.h"
#include "game/stage/world.h"

constexpr int kCreditLines = 47;

// What this frame's picture shows of the timed displays, taken by the
// display step just before it advances their counters (the speech texts,
// the hint window, the area-change cover).
struct Shown {
    int32_t playerSpeech = 0;
    int32_t enemySpeech[kEnemySlots] = {};
    int32_t hintState = 0;          // 0 no window
    int32_t hintWindowHeight = 0;
    int32_t cover = 0;
};

struct AreaSet;

struct Game {
    Assets assets{};
    Random random{};
    // The areas this game plays, owned by the program and only read here;
    // none: the shipped areas built into the program (areaSetOf).
    const AreaSet* areas = nullptr;

    // ---- the frame being stepped ----
    FrameInput frameInput{};     // as stepGame received it
    FrameOutput frameOutput{};   // the requests the passes make, in order

    // ---- shell and flow ----
    int32_t gameMode = 100;        // see GameMode
    int32_t modeTimer = 0;
    int32_t endingRequest = 0;
    int32_t stageReady = 0;
    int32_t stageWorld = 1;
    int32_t stageLevel = 4;
    int32_t stageArea = 0;
    int32_t randomStageMode = 0;
    int32_t lives = 2;
    int32_t checkpointsPassed = 0;
    int32_t bonusReturn = 0;
    int32_t creditY[kCreditLines] = {};

    // ---- stage ----
    int32_t stageTheme = 0;
    int32_t scrollX = 0, scrollY = 0;
    int32_t scrollLimit = 0;
    int32_t scrollTravel = 0;
    int32_t switchState = 0;
    int32_t currentBgm = 0;

    Blocks blocks{};
    Lifts lifts{};
    Fixtures fixtures{};
    Enemies enemies{};
    EnemySpawns enemySpawns{};
    Effects effects{};
    Backdrops backdrops{};
    int32_t nextBlock = 0, nextLift = 0, nextFixture = 0, nextEnemy = 0;
    int32_t nextEnemySpawn = 0, nextEffect = 0, nextBackdrop = 0;
    uint8_t tileMap[kMapRows][kMapStorageColumns] = {};

    // ---- player ----
    Player player{};
    Input input{};

    // ---- display counters (advanced by the display step) ----
    int32_t slipperyFloor = 0;
    int32_t hintTimer = 0;
    int32_t hintState = 0;
    int32_t hintId = 0;
    int32_t hintWindowHeight = 0;
    int32_t zoneGreeting = 0;
    int32_t blackoutFrames = 1;
    int32_t areaChangePending = 0;
    Shown shown{};

    // ---- for the player's record (nothing in play reads these) ----
    int32_t harmCause = 0;   // what harmed the player last (HarmCause)
    int32_t harmCode = 0;
};

// A game at program start: every value as the program starts, random source
// seeded. Assets are not loaded (the program loads them through its kit).
Game newGame(uint64_t seed);
