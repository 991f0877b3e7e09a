// The player's and the enemies' speech texts.
#include <string>

#include "game/game.h"
#include "platform/canvas.h"
#include "platform/shown_text.h"
#include "render/paint.h"
#include "render/render.h"
#include "render/speech.h"

namespace {

// The tables are searched in order, so ids need no order and the first entry with an id wins.
struct SpeechText {
    int32_t id;
    const char* text;
};

constexpr SpeechText kPlayerTexts[] = {
    {1, N_("D-DELICIOUS!!")},
    {2, N_("NOT POISONOUS, BUT...")},
    {3, N_("IT STINGS!!")},
    {10, N_("SHOULDN'T HAVE ATE THAT!!")},
    {11, N_("I'M A FLAMING MAN!!")},
    {50, N_("MY BODY'S... BURNING UP...")},
    {51, N_("FIRE IN THE HOLE!!")},
    {52, N_("IT'S EXCELLENTLY OVER")},
    {53, N_("MY LEG, MY LEEEGG!!")},
    {54, N_("IT'S 1472 DEGREES!!")},
    {55, N_("I WANT TO BE ONE WITH THE LAVA...")},
};

// Ids are looked up per table, so the same id can mean different texts here and among the
// player's, as 50 does.
constexpr SpeechText kEnemyTexts[] = {
    {15, N_("IRONCLAD!! THUS, INVINCIBLE!!")},
    {16, N_("YOU THINK YOU CAN WIN UNARMED?")},
    {17, N_("PARRY!!")},
    {18, N_("DESERVED.")},
    {20, N_("Zzz")},
    {21, N_("B-BEAR...")},
    {24, "?"},
    {25, N_("SHOULDN'T HAVE ATE THAT!!")},
    {30, N_("GOOD!!")},
    {31, N_("YOU UNDERESTIMATE THE BLOCK?")},
    {32, N_("SHING")},
    {50, N_("WAVE MOTION GUN!!")},
    {85, N_("YOU FEEL BETRAYED?")},
    {86, N_("POLE ATTAAACK!!")},
};

// The taunts of an enemy that has caught the player: one set of eight per
// level of the world, taunt n of level L is id 1000 + 10 (L - 1) + n.
constexpr const char* kTaunts[4][8] = {
    {N_("YAHOO!!"), N_("WAIT, I WON?"), N_("THIS IS WHERE YOU DIE!"), N_("WON'T SEE YOU AGAIN"), N_("I'M... AWESOME!!"),
     N_("AND DON'T COME BACK!!"), N_("\"RETREAT\" DOESN'T EXIST!!"), N_("HAHA!!")},
    {N_("YAHOO!!"), N_("WAIT, I WON?"), N_("THIS IS WHERE YOU DIE!"), N_("YOU KNOW SO LITTLE..."), N_("YOU LET YOUR GUARD DOWN."),
     N_("WHAT A HAPPY GUY"), N_("TRASH!!"), N_("SO RECKLESS...")},
    {N_("YAHOO!!"), N_("WAIT, I WON?"), N_("WON'T SEE YOU AGAIN"), N_("YOU KNOW SO LITTLE..."), N_("I... WON'T LOSE!!"),
     N_("YOU DON'T KNOW WHAT'S UP"), N_("DIE NOW, DIE SOON, CRUSH THE BONES!!"), N_("MISSION ACCOMPLISHED!!")},
    {N_("YAHOO!!"), N_("WAIT, I WON?"), N_("THIS IS WHERE YOU DIE!"), N_("YOU KNOW SO LITTLE..."), N_("YOU LET YOUR GUARD DOWN."),
     N_("WHAT A HAPPY GUY."), N_("TRASH!!"), N_("SO RECKLESS...")},
};

// An id in no entry gives "", so an unknown id draws empty text instead of failing.
template <size_t N>
const char* find(const SpeechText (&table)[N], int32_t id) {
    for (const SpeechText& t : table)
        if (t.id == id) return t.text;
    return "";
}

}  // namespace

const char* playerSpeechText(int32_t id) { return find(kPlayerTexts, id); }

// Example: id 1025 gives level index (25) / 10 = 2 and n = 5, so kTaunts[2][4] "I... WON'T
// LOSE!!". Ids ending in 0 or 9 inside the range, such as 1030, give "". Ids outside 1001 to 1038
// go to the table.
const char* enemySpeechText(int32_t id) {
    if (id >= 1001 && id <= 1038) {
        const int32_t level = (id - 1000) / 10, n = id % 10;
        if (n >= 1 && n <= 8) return kTaunts[level][n - 1];
        return "";
    }
    return find(kEnemyTexts, id);
}

void drawSpeechTexts(Paint& d) {
    const Game& g = d.g;
    const Player& p = g.player;
    if (g.shown.playerSpeech) {
        const std::string text = playerSpeechText(p.speechId);
        // Level with the player's top, 3 pixels right of him; two black
        // copies make the shadow.
        const int32_t x = (p.x + p.width + 300) / 100, y = p.y / 100;
        setColourBlack(d);
        drawTextAt(d, text, x - 1, y - 1);
        drawTextAt(d, text, x + 1, y + 1);
        setColourWhite(d);
        drawTextAt(d, text, x, y);
    }
    setColourBlack(d);

    const Enemies& e = g.enemies;
    for (int i = 0; i < kEnemySlots; ++i) {
        if (!g.shown.enemySpeech[i]) continue;
        const int32_t id = e.speechId[i];
        const int32_t x = (e.x[i] + e.width[i] - g.scrollX + 300) / 100;
        // Id 31's text is drawn 800 hundredths, 8 pixels, higher than the others.
        const int32_t y = (e.y[i] - g.scrollY - (id == 31 ? 800 : 0)) / 100;
        // Set for each enemy text and put back to 0 right after, so no other text is drawn in the
        // edged font.
        d.canvas.setFontType(1);   // white with a black edge
        setColourWhite(d);
        drawTextAt(d, enemySpeechText(id), x, y);
        d.canvas.setFontType(0);
    }
}
