// Not built yet.
#include "stage/stage.h"
#include "app/game.h"
#include <cstdint>
void clearWorldTables(Game&) {}
void addBlock(Game&, int32_t, int32_t, int32_t) {}
