// Not built yet.
#include "flow/flow.h"
#include "app/game.h"
#include <cstdint>
void updateEnding(Game&) {}
