// The hint-block window: a black box with a white frame that opens downward
// over the top of the play field, shows its text, waits for a key and closes
// from its top edge (the display step moves it; this draws what it shows).
#include <string>

#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "platform/shown_text.h"
#include "render/paint.h"
#include "render/hint.h"
#include "render/render.h"

namespace {

struct HintText {
    int32_t id;
    const char* text;   // its lines, each ended by a line break but the last
};

// Leading and trailing spaces place the text within the window; every text
// has all seven lines, the empty ones too. The emoticons are code page 932
// bytes. A translation is a text of at most seven lines, drawn the same way.
constexpr HintText kHintTexts[] = {
    {1,
     N_("COMPARED TO STAGE 1,\n"
        "THERE ARE MORE SPECIAL ITEMS,\n"
        "SO BE CAREFUL~\n"
        "\n"
        "AFTER THAT, YOU MAY NEED TO\n"
        "USE SOME OF THE ITEMS...\n"
        "                       FROM TOVRA")},
    {2,
     N_("\n"
        "\n"
        "\n"
        "            ? IS REQUIRED \n"
        "\n"
        "\n"
        "                         m9(^\x84\x44^)")},
    {3,
     N_("\n"
        "\n"
        "\n"
        "IT'S NOT LIKE THE\n"
        "COINS MEAN ANYTHING\n"
        "\n"
        "                      (\x81\x45\x83\xD6\x81\x45 )\xC9\xBC")},
    {4,
     N_("\n"
        "\n"
        "UP AHEAD IS A HIDDEN BLOCK. \n"
        "\n"
        "SO WATCH OUT !!\n"
        "\n"
        "")},
    {5,
     N_("\n"
        " THE DIFFICULTY HAS BEEN\n"
        " LOWERED SINCE LAST TIME.\n"
        " TAKE IT EASY WHILE YOU PLAY.    \n"
        "\n"
        "\n"
        "                       FROM TOVRA")},
    {6,
     N_("\n"
        " THERE'S AN ENEMY HERE THAT WILL     \n"
        " JUMP WITH YOU IF YOU ARE NEAR.\n"
        "   IT'S PRETTY CUTE.                  \n"
        "\n"
        "\n"
        "")},
    {7,
     N_("\n"
        " DID YOU BRING THE ENEMY?     \n"
        " IF YOU HAVEN'T DONE THAT,        \n"
        " LET'S DIVE INTO THE PIT!    \n"
        "\n"
        "\n"
        "")},
    {8,
     N_("\n"
        "YOU NEED TO LEARN TO ACT\n"
        "YOUR OWN WITHOUT HINTS.\n"
        "GO ON, GET A MOVE ON!!\n"
        "\n"
        "\n"
        "")},
    {9,
     N_("\n"
        " THIS IS THE REAL FINAL STAGE.    \n"
        " IF YOU CLEAR IT,    \n"
        " YOU'LL BE AT THE ENDING!    \n"
        " YOU CAN GO BACK THROUGH\n"
        " THE CLAY PIPE, YOU KNOW?   \n"
        "")},
    {10,
     N_("\n"
        " THE FLOOR IS FROZEN,\n"
        " SO IT'S REALLY SLIPPERY.\n"
        "\n"
        "\n"
        "\n"
        "")},
    {100,
     N_("HUH? ME?\n"
        "\n"
        "AH NO, I'M JUST A HINT BLOCK\n"
        "PASSING THROUGH~\n"
        "\n"
        "I'M NOT A SUSPICIOUS BLOCK AT ALL.\n"
        "                          (...TSK.)")},
};

}  // namespace

const char* hintText(int32_t id) {
    for (const HintText& t : kHintTexts)
        if (t.id == id) return t.text;
    return "";
}

std::string lineOf(const std::string& text, int32_t line) {
    size_t from = 0;
    for (int32_t n = 0; n < line; ++n) {
        from = text.find('\n', from);
        if (from == std::string::npos) return "";
        ++from;
    }
    return text.substr(from, text.find('\n', from) - from);
}

std::string hintLine(int32_t id, int32_t line) {
    if (line < 0 || line >= kHintLines) return "";
    return lineOf(hintText(id), line);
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
            // The plain weight: at 20 pixels the bold one fills the insides
            // of M, W and N, and the hint's lines are read at one-to-one.
            d.canvas.setFontSize(20);
            d.canvas.setFontThickness(4);
            const std::string english = hintText(g.hintId);
            const std::string* translated = translationOf(d, english);
            for (int32_t n = 0; n < kHintLines; ++n) {
                const std::string text = lineOf(translated ? *translated : english, n);
                if (text.empty()) continue;
                if (translated) d.canvas.drawUtf8Text(66, 24 * n + 46, text, d.color, 0);
                else d.canvas.drawText(66, 24 * n + 46, text, d.color, 0);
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
