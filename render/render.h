// Drawing: the frame, the play field, the texts, the hint window, the overlays
// and the screens of the title, the intro and the ending.
#pragma once

struct Game;

void renderFrame(Game& g);
void drawPlayField(Game& g);
void drawSpeechTexts(Game& g);
void drawHintWindow(Game& g);     // and its state step, while hintTimer > 0
void drawOverlays(Game& g);
void drawTitle(Game& g);
void drawIntro(Game& g);
void drawEnding(Game& g);
