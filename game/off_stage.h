// Where objects go when they leave play. A table never loses a slot: an
// object taken out of play keeps it, with its x moved so far to the left of
// every view that each pass culls it (a slot cleared for reuse holds kEmptyX,
// game/stage/world.h, instead). The distances differ by what sent the object
// away; the traces and dumps show them, so each keeps its value.
#pragma once
#include <cstdint>

enum OffStageX : int32_t {
    // Taken by a moving shell, an eater or the pole thief; a broken or
    // collected block; a stage-clear switch touched by an enemy.
    kOffStageTaken = -800000,
    kOffStageStomped = -900000,      // a walker or a flyer jumped on
    kOffStageSpent = -8000000,       // a pressed P-switch; a floor-parting zone done with its work
    kOffStageCrumbled = -70000000,   // a crumbled lift
    // A touched checkpoint, a finished stage-clear zone, the clouds' zones
    // the pole thief clears, a giant mushroom that has grown a walker.
    kOffStagePassed = -80000000,
    kOffStageCollected = -90000000,  // an item the player has taken
    kOffStageFired = -800000000,     // a trigger zone that has gone off
};
