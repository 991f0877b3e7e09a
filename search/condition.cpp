/*
 * Turns condition text into a Condition and tests it against a game state. parseCondition splits
 * the text into key, operator and value. gameKeyValue maps the short names and a few state names
 * to fields of the Game. conditionHolds gets the key's value through the caller's KeyReader, which
 * may use gameKeyValue, and compares it with the parsed number.
 */
#include "search/condition.h"

#include <cstdlib>

#include "game/game.h"

bool parseCondition(const std::string& s, bool allowText, Condition& out, std::string& error) {
    // The two-character operators are tried before "=", so "x!=3" splits into "x" and "3" rather
    // than "x!" and "3". An operator at position 0 would leave an empty key, so it is skipped.
    for (const char* op : {"!=", ">=", "<=", "="}) {
        const size_t p = s.find(op);
        if (p == std::string::npos || p == 0) continue;
        Condition c;
        c.key = s.substr(0, p);
        c.op = op;
        c.text = s.substr(p + std::string(op).size());
        char* end = nullptr;
        c.value = std::strtoll(c.text.c_str(), &end, 10);
        // The value counts as a number only if it is non-empty and strtoll used all of it. "-2"
        // counts, while "12a" and "" do not.
        c.number = !c.text.empty() && *end == '\0';
        // Only an expectation may compare text (music=BGM/field.ogg).
        if (!c.number && (!allowText || c.op != "=")) {
            error = "condition '" + s + "': the value is not a number";
            return false;
        }
        out = c;
        return true;
    }
    error = "condition '" + s + "': write KEY=V, KEY!=V, KEY>=V or KEY<=V";
    return false;
}

bool gameKeyValue(const Game& g, const std::string& key, int64_t& out) {
    const Player& p = g.player;
    // The world x adds the view's scroll to the player's screen x.
    if (key == "x" || key == "worldX") out = int64_t(p.x) + g.scrollX;
    else if (key == "area" || key == "stageArea") out = g.stageArea;
    else if (key == "mode" || key == "gameMode") out = g.gameMode;
    else if (key == "level" || key == "stageLevel") out = g.stageLevel;
    else if (key == "world" || key == "stageWorld") out = g.stageWorld;
    else if (key == "state" || key == "player.state") out = p.state;
    else if (key == "y" || key == "player.y") out = p.y;
    else if (key == "life" || key == "player.life") out = p.life;
    else if (key == "ready" || key == "stageReady") out = g.stageReady;
    else if (key == "ending" || key == "endingRequest") out = g.endingRequest;
    else if (key == "checkpoints" || key == "checkpointsPassed") out = g.checkpointsPassed;
    else if (key == "player.x") out = p.x;
    else if (key == "player.onGround") out = p.onGround;
    else if (key == "lives") out = g.lives;
    else return false;
    return true;
}

bool conditionHolds(const Game& g, const Condition& c, const KeyReader& read) {
    const int64_t v = read(g, c.key);
    if (c.op == "=") return v == c.value;
    if (c.op == "!=") return v != c.value;
    if (c.op == ">=") return v >= c.value;
    // Any op other than the first three is taken as "<=", the only one left that parseCondition
    // produces.
    return v <= c.value;
}

// An empty list holds for every state.
bool allConditionsHold(const Game& g, const std::vector<Condition>& cs, const KeyReader& read) {
    for (const Condition& c : cs)
        if (!conditionHolds(g, c, read)) return false;
    return true;
}
