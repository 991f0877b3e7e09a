// Helpers for the tests of what the program adds around the game: running
// the program in this process, a temporary folder, a file's text, and a
// game with its pictures loaded through the headless kit.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/backends.h"
#include "program/driver.h"
#include "program/media.h"
#include "program/startup.h"

namespace rig {

inline int run(std::vector<std::string> args) {
    args.insert(args.begin(), "pelkin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return runProgram(static_cast<int>(argv.size()), argv.data());
}

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Folder {
    std::filesystem::path path;
    explicit Folder(const char* name) {
        path = std::filesystem::temp_directory_path() /
               (std::string("pelkin_") + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

inline std::string replay(const std::string& name) {
    return std::string(PELKIN_SOURCE_DIR) + "/tests/replays/" + name + ".replay";
}

// A game on the headless kit with every picture and sound loaded (the
// tests run in the assets folder).
struct LoadedGame {
    std::unique_ptr<Media> media = std::make_unique<Media>();
    std::unique_ptr<Kit> kit = makeHeadlessKit();
    std::unique_ptr<Game> game = std::make_unique<Game>(newGame(1));
    LoadedGame() { started = startGame(*game, *kit, *media); }
    bool started = false;
};

}  // namespace rig
