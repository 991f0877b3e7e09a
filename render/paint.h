// Drawing one picture: the canvas it goes to, the state it shows (read only),
// the camera it is seen through, and the two settings that last while a
// picture is drawn: the colour of boxes and texts, and whether pictures are
// mirrored.
#pragma once
#include <cstdint>
#include <string>

class Canvas;
struct Game;

struct Paint {
    // Through the game's own camera.
    Paint(Canvas& canvas, const Game& g);
    // Through a camera of its own: the world point (in hundredths of a
    // pixel) at the picture's top left corner.
    Paint(Canvas& canvas, const Game& g, int32_t viewX, int32_t viewY)
        : canvas(canvas), g(g), viewX(viewX), viewY(viewY) {}

    Canvas& canvas;
    const Game& g;
    int32_t viewX, viewY;
    int32_t color = 0;
    int32_t mirrored = 0;
};

void setColourBlack(Paint& d);
void setColourWhite(Paint& d);
void strokeBox(Paint& d, int32_t x, int32_t y, int32_t w, int32_t h);
void fillBox(Paint& d, int32_t x, int32_t y, int32_t w, int32_t h);
// The game's own text (code page 932) at (x, y), or its translation where
// the canvas's catalogue has one.
void drawTextAt(Paint& d, const std::string& text, int32_t x, int32_t y);
// The translation of the game's own text (code page 932), or nullptr when
// it is drawn in English.
const std::string* translationOf(const Paint& d, const std::string& text);
// The same text centred where the English one was: a translation is moved
// by half the difference of their widths in the current font size.
void drawTextCentredAt(Paint& d, const std::string& text, int32_t x, int32_t y);
// An image with its top left at (x, y), transparent, mirrored while
// d.mirrored is 1. The empty handle 0 draws nothing.
void drawPicture(Paint& d, int32_t x, int32_t y, int32_t handle);
