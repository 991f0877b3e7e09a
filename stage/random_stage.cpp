// Not built yet.
#include "stage/stage.h"
#include "app/game.h"
#include <cstdint>
void scatterRandomStage(Game&) {}
