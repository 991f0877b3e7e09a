// What each enemy and item type is, one row per type (enemy_types.cpp): its
// size when it has one of its own, its walk, its physics, its own acts each
// frame, what a stomp does to it, how it touches the player and what it says
// when that touch kills, what taking it does (items), and how it comes into
// play. The enemy pass (enemies.cpp), the creator and the spawn points
// (spawns.cpp) read these rows instead of testing types.
#pragma once
#include <cstdint>

#include "game/assets.h"
#include "game/kinds.h"

struct Game;

// Item types are 100 to 199 (a rule of the numbering the data shares); the
// player takes them at a touch. Everything else is an enemy.
inline bool isItemType(int32_t type) { return type >= kItemFirst && type <= kItemLast; }

// What follows a stomp reaction: the common bounce (with its sound), a bounce
// the reaction made itself, or none. Holding jump bounces higher after each.
enum class StompBounce { Common, Own, None };

// How a touch that is not a stomp meets the player (items are taken instead).
enum class TouchKind {
    Harms,    // a life point
    Seizes,   // no harm: the grabber takes hold of him
    Shell,    // a resting shell is kicked away, a moving one takes two points
};

// Who speaks when the enemy's touch has brought the player's life to 0.
enum class Speaker { Nobody, Itself, Player };

struct KillSpeech {
    Speaker speaker = Speaker::Nobody;
    int32_t id = 0;         // the speech
    int32_t spread = 0;     // above 0: plus a random 0..spread
    int32_t frames = 0;     // how long it shows
};

// The acts a row may name. `speed` is the row's walking speed; an act returns
// the speed the enemy walks this frame.
using EnemyAct = int32_t (*)(Game& g, int32_t i, int32_t speed);
using StompAct = StompBounce (*)(Game& g, int32_t i, int32_t sy);   // sy: its screen y
using EnemyHook = void (*)(Game& g, int32_t i);
using CollectAct = void (*)(Game& g, int32_t variant, int32_t x);  // x: where the item was

// Marks a row that leaves the physics mode as it is (1 from the creator, or
// what its own acts or a spring set).
constexpr int32_t kPhysicsKept = -1;

struct EnemyTypeInfo {
    int32_t type = 0;                 // its number in the data (EnemyType)
    // A size of its own in hundredths of a pixel, for a type drawn as a box;
    // 0 x 0 takes the size of its sprite cell (loadAssets).
    int32_t width = 0, height = 0;
    int32_t speed = 0;                // its walk, in hundredths of a pixel a frame
    int32_t physics = kPhysicsKept;   // the physics mode it takes every frame
    EnemyAct act = nullptr;           // its own acts; none: it walks at `speed`
    bool stompable = false;           // a fall onto it is a stomp, not a touch
    StompAct stomp = nullptr;         // its reaction; none: the common bounce
    // The touch test's height offset: negative values make a type harmful
    // from above as well. Counted from its top instead of its bottom when
    // touchFromTop is set (the offset less its height).
    int32_t touchOffset = 0;
    bool touchFromTop = false;
    TouchKind touch = TouchKind::Harms;
    KillSpeech killSpeech{};
    EnemyHook onKill = nullptr;       // speaks (and acts) in place of killSpeech
    CollectAct collect = nullptr;     // an item: what taking it does
    bool ploughs = false;             // breaks every block it overlaps, stopped by none
    bool breaksBlocks = false;        // its faces break bricks and open invisible blocks
    bool comesBack = false;           // a spawn point of it fires again after 401 frames
    int32_t SoundHandles::*spawnSound = nullptr;   // played at its creation unless sounding
    EnemyHook onSpawn = nullptr;      // more set-up at its creation
};

// The row of a type. A number no row names (an area may hold any) gets a
// plain row: it stands still and harms; below 79 it can be stomped, below 10
// its spawn points fire again.
const EnemyTypeInfo& enemyTypeInfo(int32_t type);

// The named rows, in the table's order (for the tests and the recipes).
int32_t enemyTypeRowCount();
const EnemyTypeInfo& enemyTypeRow(int32_t row);

// Types with a size of their own write it over their sprite cell's size.
void giveOwnEnemySizes(Assets& a);

// A resting shell set moving by the player walking into it.
void kickShell(Game& g, int32_t i);

// The common "boxes meet" test used by shells, grabbers, eaters and the giant
// mushroom: does enemy j meet enemy i, with `reach` the depth below j's top
// that i's bottom may go (6300 for most, 4800 for the giant mushroom)?
bool enemiesMeet(const Game& g, int32_t i, int32_t j, int32_t reach);

// What taking each item does (enemy_items.cpp); the item rows name them.
void collectMushroom(Game& g, int32_t variant, int32_t x);
void collectFireFlower(Game& g, int32_t variant, int32_t x);
void collectPoison(Game& g, int32_t variant, int32_t x);
void collectGem(Game& g, int32_t variant, int32_t x);
void collectHopper(Game& g, int32_t variant, int32_t x);
