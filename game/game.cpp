/*
 * Builds a game with every default value, then seeds its random source.
 */
#include "game/game.h"

Game newGame(uint64_t seed) {
    Game g;
    seedRandom(g.random, seed);
    return g;
}
