/*
 * Stores the latest harm, replacing any earlier note the death start has not yet reported.
 */
#include "game/harm.h"

#include "game/game.h"

void noteHarm(Game& g, HarmCause cause, int32_t code) {
    g.harmCause = cause;
    g.harmCode = code;
}
