// Not built yet.
#include "render/render.h"
#include "app/game.h"
#include <cstdint>
void drawTitle(Game&) {}
void drawIntro(Game&) {}
void drawEnding(Game&) {}
