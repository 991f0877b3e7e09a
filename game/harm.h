// What harmed the player last, for the player's record of deaths: each pass
// that takes a life notes what did it, and the death start reports the last
// note with the place in the frame's output. Nothing in play reads it.
#pragma once
#include <cstdint>

struct Game;

enum DeathCause : int32_t {
    kCauseUnknown = 0,
    kCauseEnemy = 1,     // code: the enemy type
    kCauseItem = 2,      // code: the item type
    kCauseBlock = 3,     // code: the block kind
    kCauseFixture = 4,   // code: the fixture kind
    kCauseLift = 5,      // code: the lift kind
    kCausePipe = 6,      // code: the pipe kind the player travelled
    kCauseFall = 7,
    kCauseLava = 8,
    kCauseGiveUp = 9,
};

void noteHarm(Game& g, DeathCause cause, int32_t code);
