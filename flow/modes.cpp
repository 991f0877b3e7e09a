// Not built yet.
#include "flow/flow.h"
#include "app/game.h"
#include <cstdint>
void startStage(Game&) {}
void updateTitle(Game&) {}
void updateIntro(Game&) {}
