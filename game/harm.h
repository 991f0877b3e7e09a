// What harmed the player last, for the player's record of deaths: each pass
// that takes a life notes what did it, and the death start reports the last
// note with the place in the frame's output. Nothing in play reads it.
#pragma once
#include <cstdint>

struct Game;

enum HarmCause : int32_t {
    kHarmUnknown = 0,
    kHarmEnemy = 1,     // code: the enemy type
    kHarmItem = 2,      // code: the item type
    kHarmBlock = 3,     // code: the block kind
    kHarmFixture = 4,   // code: the fixture kind
    kHarmLift = 5,      // code: the lift kind
    kHarmPipe = 6,      // code: the pipe kind the player travelled
    kHarmFall = 7,
    kHarmLava = 8,
    kHarmGiveUp = 9,
};

void noteHarm(Game& g, HarmCause cause, int32_t code);
