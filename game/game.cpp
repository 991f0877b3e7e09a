#include "game/game.h"

Game newGame(Kit* kit, uint64_t seed) {
    Game g;
    g.kit = kit;
    seedRandom(g.random, seed);
    return g;
}
