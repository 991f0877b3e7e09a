// The hint-block window: a black box with a white frame that opens downward
// over the top of the play field, shows its text, waits for a key and closes
// from its top edge (the display step moves it; this draws what it shows).
#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "render/paint.h"
#include "render/hint.h"
#include "render/render.h"

namespace {

struct HintText {
    int32_t id;
    const char* lines[kHintLines];
};

// Leading and trailing spaces place the text within the window. The
// emoticons are code page 932 bytes.
constexpr HintText kHintTexts[] = {
    {1,
     {"COMPARED TO STAGE 1,", "THERE ARE MORE SPECIAL ITEMS,", "SO BE CAREFUL~", "", "AFTER THAT, YOU MAY NEED TO",
      "USE SOME OF THE ITEMS...", "                       FROM TOVRA"}},
    {2, {"", "", "", "            ? IS REQUIRED ", "", "", "                         m9(^\x84\x44^)"}},
    {3,
     {"", "", "", "IT'S NOT LIKE THE", "COINS MEAN ANYTHING", "",
      "                      (\x81\x45\x83\xD6\x81\x45 )\xC9\xBC"}},
    {4, {"", "", "UP AHEAD IS A HIDDEN BLOCK. ", "", "SO WATCH OUT !!", "", ""}},
    {5,
     {"", " THE DIFFICULTY HAS BEEN", " LOWERED SINCE LAST TIME.", " TAKE IT EASY WHILE YOU PLAY.    ", "", "",
      "                       FROM TOVRA"}},
    {6,
     {"", " THERE'S AN ENEMY HERE THAT WILL     ", " JUMP WITH YOU IF YOU ARE NEAR.",
      "   IT'S PRETTY CUTE.                  ", "", "", ""}},
    {7, {"", " DID YOU BRING THE ENEMY?     ", " IF YOU HAVEN'T DONE THAT,        ", " LET'S DIVE INTO THE PIT!    ", "",
         "", ""}},
    {8, {"", "YOU NEED TO LEARN TO ACT", "YOUR OWN WITHOUT HINTS.", "GO ON, GET A MOVE ON!!", "", "", ""}},
    {9,
     {"", " THIS IS THE REAL FINAL STAGE.    ", " IF YOU CLEAR IT,    ", " YOU'LL BE AT THE ENDING!    ",
      " YOU CAN GO BACK THROUGH", " THE CLAY PIPE, YOU KNOW?   ", ""}},
    {10, {"", " THE FLOOR IS FROZEN,", " SO IT'S REALLY SLIPPERY.", "", "", "", ""}},
    {100,
     {"HUH? ME?", "", "AH NO, I'M JUST A HINT BLOCK", "PASSING THROUGH~", "", "I'M NOT A SUSPICIOUS BLOCK AT ALL.",
      "                          (...TSK.)"}},
};

}  // namespace

const char* hintLine(int32_t id, int32_t line) {
    if (line < 0 || line >= kHintLines) return "";
    for (const HintText& t : kHintTexts)
        if (t.id == id) return t.lines[line];
    return "";
}

void drawHintWindow(Paint& d) {
    const Game& g = d.g;
    const int32_t state = g.shown.hintState;
    const int32_t h = g.shown.hintWindowHeight / 100;
    if (state == kHintOpening || state == kHintText) {
        setColourBlack(d);
        fillBox(d, 60, 40, 360, h);
        setColourWhite(d);
        strokeBox(d, 60, 40, 360, h);
        if (state == kHintText) {
            d.canvas.setFontSize(20);
            d.canvas.setFontThickness(5);
            for (int32_t n = 0; n < kHintLines; ++n) {
                const char* text = hintLine(g.hintId, n);
                if (*text) drawHintLine(d, text, n);
            }
            d.canvas.setFontSize(16);
            d.canvas.setFontThickness(4);
        }
    } else if (state == kHintClosing) {
        // The top edge moves down; the bottom stays at y 223.
        const int32_t k = 183 - h;
        if (k > 0) {
            setColourBlack(d);
            fillBox(d, 60, 40 + h, 360, k);
            setColourWhite(d);
            strokeBox(d, 60, 40 + h, 360, k);
        }
    }
}
