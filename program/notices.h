// Problems with the player's files (a damaged settings file kept aside, a
// record that cannot be saved) shown in the game for a few seconds, as well
// as on standard error: a player who starts the game from a menu never sees
// standard error. Each line is shown from the first picture it is drawn on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Notices {
public:
    static constexpr int32_t kShownMs = 6000;
    static constexpr size_t kMostShown = 3;

    // Whether lines are kept for the picture: only in a window with live
    // keys (a replay's or a headless run's pictures stay the game's own).
    void showOnPicture(bool on) { shown_ = on; }
    // Writes "pelkin: LINE" on standard error and keeps it for the picture;
    // an empty line is nothing.
    void add(const std::string& line);
    // The lines still to show at `nowMs`, oldest first (the newest few).
    std::vector<std::string> current(int32_t nowMs);

private:
    struct Line {
        std::string text;
        int32_t from = -1;   // -1 until first drawn: the clock starts when it is seen
    };
    std::vector<Line> lines_;
    bool shown_ = false;
};
