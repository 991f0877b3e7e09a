// The command line of the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FrameFile {
    int64_t frame;
    std::string path;
};

struct Options {
    bool headless = false;
    bool check = false;
    bool verbose = false;
    bool hasSeed = false;
    uint64_t seed = 0;
    int64_t frames = -1;
    std::string replayPath, recordPath, tracePath;
    std::string frameTimesPath;   // hidden, for bench/window_bench.sh
    std::vector<FrameFile> dumps, screenshots;
    bool hasStage = false;       // --stage or --practice: an area of the catalogue
    int32_t world = 1, level = 1, area = 0;
    std::string overviewStage, overviewPath;   // the area, checked as --stage's
    // --renderer: "" (the window decides), "gpu" or "software".
    std::string renderer;
    // --language: "" (the settings, else the system's) or a language's code.
    std::string language;
    // What the player keeps.
    bool showRecord = false;     // print the record and exit
    bool saveRecord = false;     // a replay or headless run counts for the record too
    std::string settingsPath;    // in place of the settings file of the config folder
    int32_t scale = -1;          // the window's size for this run; -1 as the settings say
    int32_t fullscreen = -1;     // 1 --fullscreen, 0 --windowed, -1 as the settings say
    bool overlay = false;        // start with the record overlay shown
    bool practice = false;       // --practice W-L-A: --stage as practice
    std::string timerServer;     // --timer-server HOST:PORT, "" for as the settings say
    // --area FILE: play that area file (and those it names to follow it).
    std::string areaPath;
    // --area-reload N: look for a new save of the area files every N frames
    // (0: never); -1: every 10 frames in a window with live keys, else never.
    int32_t areaReload = -1;
};

// Returns -1 when the options are fine, else the exit status (0 after
// --help; 2 with one line naming the bad option on standard error).
int parseOptions(int argc, char** argv, Options& o);
// Files named on the command line stay where the user meant them after the
// program moves into the folder of the game's files.
void makePathsAbsolute(Options& o);
