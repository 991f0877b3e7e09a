/*
 * Turns the program's argument list into an Options value and rewrites the file paths in it as
 * absolute ones. parseOptions reads the arguments once, left to right, and each option takes its
 * value from the argument after it. On the first problem it prints one line to standard error and
 * returns an exit status; otherwise it returns -1 and the run goes on. Checks that involve two
 * options run only after the whole list is read, so the order of those options does not matter.
 * makePathsAbsolute resolves paths against the current working folder, so it must run before the
 * program changes that folder.
 */
#include "program/options.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "game/stage/catalogue.h"
#include "program/language.h"
#include "program/replay.h"
#include "program/timer_link.h"
#include "pelkin_version.h"

namespace {

// The text that --help prints as it stands. An option added to parseOptions needs its line here as
// well.
constexpr const char* kUsage =
    "usage: pelkin [options]\n"
    "  --headless              no window, no sound, no waiting\n"
    "  --frames N              stop after N frames\n"
    "  --seed N                seed of the random source\n"
    "  --replay FILE           per-frame input from a replay file\n"
    "  --record FILE           record the seed and every frame's keys to FILE\n"
    "  --trace FILE            one JSON line of state per frame\n"
    "  --dump FRAME:FILE       the whole state after that frame, as JSON (repeatable)\n"
    "  --screenshot FRAME:FILE the picture after that frame, as PNG (repeatable)\n"
    "  --stage W-L-A           start at the intro of world W, level L, area A\n"
    "  --area FILE             play that area file from its intro, with two lives\n"
    "  --area-reload N         look for a new save of the area file every N frames and\n"
    "                          build it again (default: 10 in a window, else 0: never)\n"
    "  --check                 check the replay's #expect lines; exit 1 on a mismatch\n"
    "  --overview W-L-A FILE   write a picture of that whole area and exit\n"
    "  --practice W-L-A        practise that area: endless lives, the ghost of the previous\n"
    "                          try, nothing counted in the record\n"
    "  --overlay               start with the record overlay shown (Tab switches it)\n"
    "  --show-record           print the saved record as a table and exit\n"
    "  --save-record           let a --replay or --headless run count in the saved record\n"
    "  --settings FILE         read and save the settings in FILE\n"
    "  --timer-server HOST:PORT\n"
    "                          send the run to a speedrun timer's server at HOST:PORT\n"
    "                          (its setting sends it to 127.0.0.1:16834)\n"
    "  --scale N               the window N times the picture for this run (0: as large as fits)\n"
    "  --fullscreen            fullscreen for this run\n"
    "  --windowed              a window for this run\n"
    "  --renderer gpu|software draw the window with the graphics card, or without it\n"
    "                          (default: with it when there is one that really draws)\n"
    "  --language CODE         draw the game's texts in en, de, fr, es or ja (default: as the\n"
    "                          settings say, else the system's language)\n"
    "  --verbose               say where files were looked for\n"
    "  --frame-times FILE      write each frame's wall-clock and processor microseconds to FILE\n"
    "  --version               print the program's name and version and exit\n"
    "  --help                  print this list and exit\n";

}  // namespace

namespace {

// An area of the game's catalogue, "W-L-A" (or "W-L" for its area 0); the
// message lists the areas there are.
bool parseArea(const std::string& text, AreaKey& key, std::string& error) {
    // Checks the syntax first, then looks the key up in the catalogue. Only a key that is found
    // returns early; both failures fall through to the listing below.
    if (!parseAreaKey(text, key)) error = "needs W-L-A, for example 1-2-1, not '" + text + "'; the areas are";
    else if (catalogueAreaIndex(key) >= 0) return true;
    else error = "'" + text + "' is no area of the game; the areas are";
    // Both error messages end with every catalogue area's name, each after a space.
    for (const CatalogueArea& a : catalogueAreas()) error += " " + a.name;
    return false;
}

}  // namespace

namespace {

// Splits at the first colon, so the path may contain more colons: "3:a:b" gives frame 3 and the
// path "a:b". "0:x" fails because frames count from 1, and "x" fails because it has no colon.
bool parseFrameFile(const std::string& s, FrameFile& out) {
    size_t colon = s.find(':');
    // When the colon is the last character, "5:" for example, no path follows it.
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    int64_t frame = 0;
    if (!parseInt64(s.substr(0, colon), frame) || frame < 1) return false;
    out = {frame, s.substr(colon + 1)};
    return true;
}

}  // namespace

// An option may be given more than once. The last value wins, except that --dump and --screenshot
// collect every value, and the flags only ever turn on.
int parseOptions(int argc, char** argv, Options& o) {
    // Prints the message and returns status 2, so each error site can return its result directly.
    auto bad = [](const std::string& msg) {
        std::cerr << "pelkin: " << msg << "\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the next argument by advancing the loop index, so the loop does not read it
        // again as an option. At the end of the list it returns false and leaves out unchanged. It
        // takes any text, even text that starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--check") o.check = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") {
            // Help and version return at once, so no argument after them is parsed and the checks
            // after the loop do not run.
            std::cout << kUsage;
            return 0;
        } else if (a == "--version") {
            // PELKIN_VERSION is joined to the literals around it, so it must expand to a string
            // literal.
            std::cout << "pelkin " PELKIN_VERSION "\n";
            return 0;
        } else if (a == "--frames") {
            int64_t n;
            // Zero is accepted. The -1 default in Options cannot be given from the command line.
            if (!value(v) || !parseInt64(v, n) || n < 0) return bad("--frames needs a number of frames >= 0");
            o.frames = n;
        } else if (a == "--seed") {
            int64_t n;
            // The value is read as a signed 64-bit number, so only 0 up to INT64_MAX can become a
            // seed. hasSeed tells an explicit 0 apart from the default.
            if (!value(v) || !parseInt64(v, n) || n < 0) return bad("--seed needs a number >= 0");
            o.hasSeed = true;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--replay") {
            if (!value(o.replayPath)) return bad("--replay needs a file");
        } else if (a == "--record") {
            if (!value(o.recordPath)) return bad("--record needs a file");
        } else if (a == "--trace") {
            if (!value(o.tracePath)) return bad("--trace needs a file");
        } else if (a == "--frame-times") {
            if (!value(o.frameTimesPath)) return bad("--frame-times needs a file");
        } else if (a == "--dump" || a == "--screenshot") {
            FrameFile ff;
            // The option decides which list gets the entry. Both lists keep their entries in
            // command-line order.
            if (!value(v) || !parseFrameFile(v, ff)) return bad(a + " needs FRAME:FILE with a frame from 1 up");
            (a == "--dump" ? o.dumps : o.screenshots).push_back(ff);
        } else if (a == "--stage" || a == "--practice") {
            // --stage and --practice share this parsing, and the last one given sets the area.
            if (!value(v)) return bad(a + " needs W-L-A, for example 1-2-1");
            AreaKey key;
            std::string error;
            if (!parseArea(v, key, error)) return bad(a + " " + error);
            o.world = key.world, o.level = key.level, o.area = key.area;
            o.hasStage = true;
            // Once any --practice has appeared, practice stays on: "--practice 1-1-0 --stage
            // 2-1-0" plays 2-1-0 as practice.
            o.practice = o.practice || a == "--practice";
        } else if (a == "--area") {
            // Unlike the other file options, an empty area file name is refused here.
            if (!value(o.areaPath) || o.areaPath.empty()) return bad("--area needs an area file");
        } else if (a == "--area-reload") {
            int64_t n;
            // The upper bound keeps the value inside int32_t for the cast below.
            if (!value(v) || !parseInt64(v, n) || n < 0 || n > 100000)
                return bad("--area-reload needs a number of frames from 0 to 100000");
            o.areaReload = static_cast<int32_t>(n);
        } else if (a == "--show-record") {
            o.showRecord = true;
        } else if (a == "--save-record") {
            o.saveRecord = true;
        } else if (a == "--overlay") {
            o.overlay = true;
        } else if (a == "--timer-server") {
            std::string host;
            int32_t port = 0;
            // Host and port are parsed only to check them; the whole HOST:PORT text is what gets
            // stored.
            if (!value(o.timerServer) || !parseTimerAddress(o.timerServer, host, port))
                return bad("--timer-server needs HOST:PORT (a port from 1 to 65535)");
        } else if (a == "--settings") {
            if (!value(o.settingsPath)) return bad("--settings needs a file");
        } else if (a == "--scale") {
            int64_t n;
            // The default of -1 in Options, meaning "as the settings say", cannot be given here; 0
            // asks for as large as fits.
            if (!value(v) || !parseInt64(v, n) || n < 0 || n > 16) return bad("--scale needs a number from 0 to 16");
            o.scale = static_cast<int32_t>(n);
        } else if (a == "--fullscreen" || a == "--windowed") {
            // The last of the two options wins. With neither option, the value stays -1.
            o.fullscreen = a == "--fullscreen" ? 1 : 0;
        } else if (a == "--renderer") {
            // Only these two exact, case-sensitive words pass.
            if (!value(o.renderer) || (o.renderer != "gpu" && o.renderer != "software"))
                return bad("--renderer needs gpu or software");
        } else if (a == "--language") {
            // The code of the language that was found must equal the text exactly, so only the
            // codes themselves pass, whatever else languageIndex might resolve.
            if (!value(o.language) || languageIndex(o.language) < 0 ||
                o.language != kLanguages[languageIndex(o.language)].code)
                return bad("--language needs one of en, de, fr, es, ja");
        } else if (a == "--overview") {
            // Takes two arguments. Only the area text is stored; parseArea runs just to refuse a
            // bad area now, and the key it gives is dropped.
            if (!value(o.overviewStage) || !value(o.overviewPath))
                return bad("--overview needs W-L-A and a file, for example --overview 1-1-0 out.png");
            AreaKey key;
            std::string error;
            if (!parseArea(o.overviewStage, key, error)) return bad(a + " " + error);
        } else {
            // Anything else, including a bare argument without "--", ends parsing with status 2.
            return bad("unknown option '" + a + "' (try --help)");
        }
    }
    if (o.check && o.replayPath.empty()) return bad("--check needs --replay");
    if (!o.areaPath.empty() && o.hasStage) return bad("--area cannot be used with --stage or --practice");
    if (!o.recordPath.empty() && !o.replayPath.empty()) return bad("--record and --replay cannot be used together");
    // -1 tells the caller that the options are fine and the run should start.
    return -1;
}

// std::filesystem::absolute resolves against the current working folder, and lexically_normal
// drops "." and ".." as text without following links. With the folder /home/u, "../t.json" becomes
// "/home/t.json". Empty paths and paths that cannot be resolved stay as they are.
void makePathsAbsolute(Options& o) {
    auto absolute = [](std::string& path) {
        std::error_code ec;
        if (!path.empty()) {
            const std::filesystem::path p = std::filesystem::absolute(path, ec);
            if (!ec) path = p.lexically_normal().string();
        }
    };
    absolute(o.replayPath), absolute(o.recordPath), absolute(o.tracePath), absolute(o.overviewPath);
    absolute(o.settingsPath), absolute(o.areaPath);
    for (FrameFile& f : o.dumps) absolute(f.path);
    for (FrameFile& f : o.screenshots) absolute(f.path);
}
