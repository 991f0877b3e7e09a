// Conditions on the state of a game, as the search and its recipes write
// them: KEY=V, KEY!=V, KEY>=V or KEY<=V.
//
// KEY is a short name (area mode level world state x y life ready ending
// checkpoints; x is the player's x in the world, the view's scroll added) or
// a name of the state the caller's key reader knows (the program's reader
// knows every key of the trace: player.onGround, lives...).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Game;

struct Condition {
    std::string key, op, text;   // text: the value as written
    int64_t value = 0;
    bool number = true;          // the value is a whole number (else only text compares, with '=')
};

// Parses "KEY=V" and the other three forms. A value that is not a number is
// allowed only with `allowText` and '='. False with `error` as one line.
bool parseCondition(const std::string& s, bool allowText, Condition& out, std::string& error);

// The value of one of the short names (and a few of the state's own names:
// player.x, player.onGround, lives...); false for a key it does not know.
bool gameKeyValue(const Game& g, const std::string& key, int64_t& out);

// Reads any key a condition may name.
using KeyReader = std::function<int64_t(const Game&, const std::string&)>;

bool conditionHolds(const Game& g, const Condition& c, const KeyReader& read);
bool allConditionsHold(const Game& g, const std::vector<Condition>& cs, const KeyReader& read);
