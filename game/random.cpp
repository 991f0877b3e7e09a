#include "game/random.h"

void seedRandom(Random& r, uint64_t seed) {
    r.state = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    r.forced = 0;
}

// splitmix64 step: small, fast and uniform enough for a game.
static uint64_t nextBits(Random& r) {
    uint64_t z = (r.state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int32_t randomUpTo(Random& r, int32_t n) {
    if (n <= 0) return 0;
    if (r.forced == 1) return 0;
    if (r.forced == 2) return n;
    const uint64_t range = static_cast<uint64_t>(n) + 1;
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t v;
    do v = nextBits(r); while (v >= limit);
    return static_cast<int32_t>(v % range);
}
