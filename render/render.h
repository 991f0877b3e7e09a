// Drawing: one whole picture of the game from its state, which drawing
// never changes; and its parts: the play field, the texts, the hint window,
// the overlays and the screens of the title, the intro and the ending.
#pragma once
#include "render/paint.h"

class Canvas;
struct Game;

// The picture of the current frame, drawn into the canvas and flipped to
// its shown picture.
void renderFrame(const Game& g, Canvas& canvas);
// The same picture, drawn but not yet shown: the program draws its own
// layers over it, flips the canvas and presents its picture.
void drawFrame(const Game& g, Canvas& canvas);

void drawPlayField(Paint& d);
void drawSpeechTexts(Paint& d);
void drawHintWindow(Paint& d);
void drawOverlays(Paint& d);
void drawTitle(Paint& d);
void drawIntro(Paint& d);
void drawEnding(Paint& d);
