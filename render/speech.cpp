// The player's and the enemies' speech texts.
#include <string>

#include "game/game.h"
#include "platform/canvas.h"
#include "render/paint.h"
#include "render/render.h"
#include "render/speech.h"

namespace {

struct SpeechText {
    int32_t id;
    const char* text;
};

constexpr SpeechText kPlayerTexts[] = {
    {1, "D-DELICIOUS!!"},
    {2, "NOT POISONOUS, BUT..."},
    {3, "IT STINGS!!"},
    {10, "SHOULDN'T HAVE ATE THAT!!"},
    {11, "I'M A FLAMING MAN!!"},
    {50, "MY BODY'S... BURNING UP..."},
    {51, "FIRE IN THE HOLE!!"},
    {52, "IT'S EXCELLENTLY OVER"},
    {53, "MY LEG, MY LEEEGG!!"},
    {54, "IT'S 1472 DEGREES!!"},
    {55, "I WANT TO BE ONE WITH THE LAVA..."},
};

constexpr SpeechText kEnemyTexts[] = {
    {15, "IRONCLAD!! THUS, INVINCIBLE!!"},
    {16, "YOU THINK YOU CAN WIN UNARMED?"},
    {17, "PARRY!!"},
    {18, "DESERVED."},
    {20, "Zzz"},
    {21, "B-BEAR..."},
    {24, "?"},
    {25, "SHOULDN'T HAVE ATE THAT!!"},
    {30, "GOOD!!"},
    {31, "YOU UNDERESTIMATE THE BLOCK?"},
    {32, "SHING"},
    {50, "WAVE MOTION GUN!!"},
    {85, "YOU FEEL BETRAYED?"},
    {86, "POLE ATTAAACK!!"},
};

// The taunts of an enemy that has caught the player: one set of eight per
// level of the world, taunt n of level L is id 1000 + 10 (L - 1) + n.
constexpr const char* kTaunts[4][8] = {
    {"YAHOO!!", "WAIT, I WON?", "THIS IS WHERE YOU DIE!", "WON'T SEE YOU AGAIN", "I'M... AWESOME!!",
     "AND DON'T COME BACK!!", "\"RETREAT\" DOESN'T EXIST!!", "HAHA!!"},
    {"YAHOO!!", "WAIT, I WON?", "THIS IS WHERE YOU DIE!", "YOU KNOW SO LITTLE...", "YOU LET YOUR GUARD DOWN.",
     "WHAT A HAPPY GUY", "TRASH!!", "SO RECKLESS..."},
    {"YAHOO!!", "WAIT, I WON?", "WON'T SEE YOU AGAIN", "YOU KNOW SO LITTLE...", "I... WON'T LOSE!!",
     "YOU DON'T KNOW WHAT'S UP", "DIE NOW, DIE SOON, CRUSH THE BONES!!", "MISSION ACCOMPLISHED!!"},
    {"YAHOO!!", "WAIT, I WON?", "THIS IS WHERE YOU DIE!", "YOU KNOW SO LITTLE...", "YOU LET YOUR GUARD DOWN.",
     "WHAT A HAPPY GUY.", "TRASH!!", "SO RECKLESS..."},
};

template <size_t N>
const char* find(const SpeechText (&table)[N], int32_t id) {
    for (const SpeechText& t : table)
        if (t.id == id) return t.text;
    return "";
}

}  // namespace

const char* playerSpeechText(int32_t id) { return find(kPlayerTexts, id); }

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
        const int32_t y = (e.y[i] - g.scrollY - (id == 31 ? 800 : 0)) / 100;
        d.canvas.setFontType(1);   // white with a black edge
        setColourWhite(d);
        drawTextAt(d, enemySpeechText(id), x, y);
        d.canvas.setFontType(0);
    }
}
