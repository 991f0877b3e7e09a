// Not built yet.
#include "objects/objects.h"
#include "app/game.h"
#include <cstdint>
// Each of these four returns at once, so a call leaves every table as it was.
void updateBlocks(Game&) {}
void removeBlock(Game&, int32_t) {}
void breakBlock(Game&, int32_t) {}
void coinPop(Game&, int32_t) {}
