// Not built yet.
#include "objects/objects.h"
#include "app/game.h"
#include <cstdint>
void updateFixtures(Game&) {}
