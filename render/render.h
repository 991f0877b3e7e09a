// Drawing: one whole picture of the game from its state, which drawing
// never changes; and its parts: the play field, the texts, the hint window,
// the overlays and the screens of the title, the intro and the ending.
#pragma once
#include "render/paint.h"

class Kit;
struct Game;

// The picture of the current frame, drawn through the kit and shown.
void renderFrame(const Game& g, Kit& kit);
// The same picture, drawn but not yet shown: the program draws its own
// layers over it and then calls the kit's flipScreen.
void drawFrame(const Game& g, Kit& kit);

void drawPlayField(Paint& d);
void drawSpeechTexts(Paint& d);
void drawHintWindow(Paint& d);
void drawOverlays(Paint& d);
void drawTitle(Paint& d);
void drawIntro(Paint& d);
void drawEnding(Paint& d);
