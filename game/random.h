// The game's random source: seeded, deterministic, part of the game state.
#pragma once
#include <cstdint>

struct Random {
    uint64_t state = 0x853c49e6748fea9bULL;
    // For tests: 0 draws uniformly; 1 always returns 0; 2 always returns the bound.
    int32_t forced = 0;
};

void seedRandom(Random& r, uint64_t seed);
// Uniform integer from 0 to n inclusive (n >= 0; a negative n gives 0).
int32_t randomUpTo(Random& r, int32_t n);
