// --overview W-L-A FILE: one area built alone and drawn whole into a PNG.
#pragma once
#include <string>

#include "game/stage/catalogue.h"

class Canvas;
struct Game;

// Builds the area in `g` (buildAreaAlone), draws it with the level
// designer's markers and writes the picture to `path`. False with a
// one-line error.
bool writeAreaOverview(Game& g, Canvas& canvas, AreaKey key, const std::string& path, std::string& error);
