// Not built yet.
#include "render/render.h"
#include "app/game.h"
#include <cstdint>
void drawHintWindow(Game&) {}
