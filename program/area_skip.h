// Skipping an area, an assist the player switches on in the settings: after
// a chosen number of deaths in one area, the death and the intro that
// follows it offer a key that goes on to the next area of the stage, or to
// the next stage when the area is its last (the ending after the last
// stage).
//
// The skip is an input: the program puts kKeySkipArea among the frame's
// keys when the player takes the offer, a recording keeps it ("skip" in a
// replay), and the frame acts on it before the step, whatever gave the keys
// (live play, a replay, the page). So a replay skips exactly where the play
// it recorded did, whatever its settings say. The game itself never sees
// the key.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/stage/catalogue.h"
#include "game/step.h"

struct Game;

// Not a key of any keyboard: the frame's request to skip the area.
constexpr int32_t kKeySkipArea = 255;

struct SkipTarget {
    bool any = false;       // there is somewhere to go
    bool ending = false;    // the last stage: on to the ending
    AreaKey key;            // else the area whose intro comes next
};
// Where a skip from the game's area leads: the ending from an area that holds
// the switch clearing the game; else the next area of its stage in the
// catalogue that lies on the way (a side area is numbered 5 or more, or
// sends a death back to another area of the stage), else the first area of
// the next stage (the ending after the last).
SkipTarget skipTarget(const Game& g);
// The frame can skip: the player is dying, or an intro shows (not on the
// random stage).
bool canSkipNow(const Game& g);
// Takes the skip key out of `in`; when it was there and the game can skip,
// the game goes on to the target's intro (the lives stay as they are) and
// true is returned.
bool takeAreaSkip(Game& g, FrameInput& in);

// Counts the deaths in each area since play left the title, and says when
// the skip is offered: `afterDeaths` deaths (0: never) in the game's area,
// on a frame that can skip.
class SkipOffer {
public:
    void afterStep(const Game& g, const FrameOutput& out);
    bool offered(const Game& g, int32_t afterDeaths) const;
    int32_t deathsHere(const Game& g) const;

private:
    std::map<std::string, int32_t> deaths_;
};
