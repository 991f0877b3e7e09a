// The player's files report their problems as one line each on standard
// error, "pelkin: " first; the game plays on.
#pragma once
#include <iostream>
#include <string>

// Nothing for an empty line.
inline void say(const std::string& line) {
    if (!line.empty()) std::cerr << "pelkin: " << line << "\n";
}
