// A folder laid out like assets/ for the tests of faults from outside and of
// damaged files: every asset file is a link to the real one, except those a
// test replaces; and a whole headless program run inside such a folder, with
// what it wrote on standard error and the trace of its frames.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program/driver.h"
#include "files.h"

namespace faults {

namespace fs = std::filesystem;

// Every file the game reads, relative to its working folder.
inline const std::vector<std::string>& assetFiles() {
    static const std::vector<std::string> files = {
        "res/player.png", "res/brock.png", "res/item.png", "res/teki.png", "res/haikei.png", "res/brock2.png",
        "res/omake.png", "res/omake2.png", "res/pelkin3.png", "BGM/field.ogg", "BGM/dungeon.ogg", "BGM/star4.ogg",
        "BGM/castle.ogg", "BGM/puyo.ogg", "SE/jump.wav", "SE/brockbreak.wav", "SE/coin.wav", "SE/humi.wav",
        "SE/koura.wav", "SE/dokan.wav", "SE/brockkinoko.wav", "SE/powerup.wav", "SE/kirra.wav", "SE/goal.wav",
        "SE/death.wav", "SE/Pswitch.wav", "SE/jumpBlock.wav", "SE/hintBlock.wav", "SE/4-clear.wav",
        "SE/allclear.wav", "SE/tekifire.wav",
    };
    return files;
}

inline fs::path realAssets() { return fs::path(PELKIN_SOURCE_DIR) / "assets"; }

// The real assets, as links, in a fresh folder.
struct AssetFolder {
    TempDir dir;
    AssetFolder() { linkAll(dir.path); }
    static void linkAll(const fs::path& to) {
        for (const std::string& f : assetFiles()) {
            fs::create_directories((to / f).parent_path());
            fs::create_symlink(realAssets() / f, to / f);
        }
    }
    fs::path operator/(const std::string& f) const { return dir.path / f; }
    // Puts `bytes` where the game looks for `file`.
    void replace(const std::string& file, const std::string& bytes) const {
        fs::remove(dir.path / file);
        std::ofstream(dir.path / file, std::ios::binary) << bytes;
    }
};

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// What one headless run of the program did.
struct Run {
    int status = -99;
    std::vector<std::string> errors;   // the lines on standard error
    std::vector<std::string> trace;    // one line per frame
    // "gameMode" of the last frame, as text.
    std::string lastValue(const std::string& key) const {
        if (trace.empty()) return "(no frames)";
        const std::string& l = trace.back();
        const std::string pat = "\"" + key + "\":";
        const size_t p = l.find(pat);
        if (p == std::string::npos) return "(missing)";
        const size_t e = l.find_first_of(",}", p + pat.size());
        return l.substr(p + pat.size(), e - p - pat.size());
    }
};

// Runs the program headless in `folder`: the title, Enter, the intro and
// some play, with a trace.
inline Run runHeadlessIn(const fs::path& folder, int frames = 70) {
    TempDir out;
    std::ofstream(out.file("play.replay")) << "pelkin-replay 1\nseed 5\n2 -\n1 enter\n"
                                           << frames - 3 << " right\n";
    std::vector<std::string> args = {"pelkin",   "--headless", "--replay",          out.file("play.replay"),
                                     "--trace", out.file("t.jsonl")};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Run r;
    {
        WorkingDirectory wd(folder);
        testing::internal::CaptureStderr();
        r.status = runProgram(static_cast<int>(argv.size()), argv.data());
        r.errors = lines(testing::internal::GetCapturedStderr());
    }
    r.trace = lines(readFile(out.file("t.jsonl")));
    return r;
}

// The lines of `errors` that name `file` in quotes.
inline int linesNaming(const std::vector<std::string>& errors, const std::string& file) {
    int n = 0;
    for (const std::string& e : errors) n += e.find("'" + file + "'") != std::string::npos;
    return n;
}

}  // namespace faults
