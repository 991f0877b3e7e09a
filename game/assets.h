// Pictures and sounds, loaded once at start-up by loadAssets.
#pragma once
#include <cstdint>

struct Game;

constexpr int kSpriteRows = 160;
constexpr int kSpriteGroups = 8;
constexpr int kEnemySizeTypes = 141;   // types 0..140

// Sprite groups of the sprite table.
enum SpriteGroup : int {
    kGroupPlayer = 0, kGroupBlock = 1, kGroupItem = 2, kGroupEnemy = 3,
    kGroupBackground = 4, kGroupBlock2 = 5,
};

// Sound handles, one per file.
struct SoundHandles {
    int32_t field, dungeon, star4, castle, puyo;                    // BGM/*.ogg
    int32_t jump, brockbreak, coin, humi, koura, dokan, brockkinoko, // SE/*.wav
        powerup, kirra, goal, death, pswitch, jumpBlock, hintBlock, clear4, allclear, tekifire;
};

struct Assets {
    int32_t sheetHandles[8];
    int32_t titleImage;
    int32_t sprites[kSpriteRows][kSpriteGroups];   // sprites[index][group]; 0 = empty cell
    int32_t enemyTypeWidth[kEnemySizeTypes];
    int32_t enemyTypeHeight[kEnemySizeTypes];
    SoundHandles sound;
};


// Bounds-checked sprite lookup: rows outside 0..159 or groups outside 0..7
// give the empty handle 0, which draws nothing.
int32_t sprite(const Game& g, int32_t index, int32_t group);
// Enemy type sizes: types outside 0..140 have size 0 x 0.
int32_t enemyTypeWidth(const Game& g, int32_t type);
int32_t enemyTypeHeight(const Game& g, int32_t type);
