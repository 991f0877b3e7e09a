// Not built yet.
#include "render/render.h"
#include "app/game.h"
#include <cstdint>
void renderFrame(Game&) {}
void drawPlayField(Game&) {}
