// Long random play: every stage area (and the random stage) in turn, driven
// headless by seeded random keys held for short random runs, with the
// game's invariants checked after every frame.
//
//   pelkin_random_play [--frames N] [--seed N] [--session-frames N]
//                      [--replay-out FILE] [--verbose]
//
// Run it from a folder holding res/, BGM/ and SE/ (assets/); without them the
// game plays on without pictures and sounds. It exits 0 when every frame kept
// the invariants, 1 on the first broken one. Each session is a replay: the
// keys of a session depend only on the seed and the session number, never on
// the game, so the failing session is written out as a replay file before it
// is played and `pelkin --headless --stage W-L-A --replay FILE` plays it again
// frame for frame. Sanitizer reports and crashes name the session too.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "program/driver.h"
#include "game/game.h"
#include "game/stage/area_text.h"
#include "game/stage/catalogue.h"
#include "platform/kit.h"
#include "program/media.h"
#include "program/frame.h"
#include "program/replay_cursor.h"

// Sanitizer hook, present only in sanitizer builds.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

// ---- the areas ----

struct PlayArea {
    AreaKey key;
    bool randomStage = false;     // started from the title with a digit and the 0 key
    const char* prefix = nullptr; // started from the title with this committed replay
};

// Every area of the stage catalogue, then the keys that lead into them under
// another number, the random stage, and the ending (reached by a committed
// replay that finishes the game, played with its seed 1).
std::vector<PlayArea> playAreas() {
    std::vector<PlayArea> out;
    for (const CatalogueArea& a : catalogueAreas()) out.push_back({a.key});
    for (const CatalogueArea& a : catalogueAreas())
        for (size_t i = 1; i < a.definition->areas.size(); ++i)
            out.push_back({{a.key.world, a.key.level, a.definition->areas[i]}});
    out.push_back({{}, true});
    out.push_back({{}, false, "1-4.replay"});
    return out;
}
const std::vector<PlayArea> kAreas = playAreas();
const int32_t kAreaCount = static_cast<int32_t>(kAreas.size());

// ---- the random keys ----

struct Rng {
    uint64_t s;
    uint64_t next() {
        uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int32_t upTo(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(next() % uint64_t(hi - lo + 1)); }
};

// Every key a player has but Escape, with how long it is held and left alone
// (frames, each drawn uniformly from 1 up to the bound). Walking right and
// jumping are common; giving up, F1 and the digits are rare.
struct KeyHabit {
    int32_t scanCode, holdMax, idleMax;
};
constexpr KeyHabit kHabits[] = {
    {kKeyRight, 60, 20}, {kKeyLeft, 20, 60},  {kKeyZ, 25, 20},     {kKeyUp, 15, 80},
    {kKeyDown, 20, 100}, {kKeySpace, 60, 200}, {kKeyEnter, 3, 300}, {kKeyO, 2, 3000},
    {kKeyF1, 2, 4000},   {kKey0, 3, 2500},     {2, 3, 2500},        {3, 3, 2500},
    {4, 3, 2500},        {5, 3, 2500},         {6, 3, 2500},        {7, 3, 2500},
    {8, 3, 2500},        {9, 3, 2500},         {kKey9, 3, 2500},
};
constexpr int32_t kHabitCount = sizeof(kHabits) / sizeof(kHabits[0]);

struct Session {
    int64_t index = 0;
    PlayArea key{};
    uint64_t gameSeed = 0;
    Replay replay;       // the keys of every frame, as runs
    std::string text;    // the replay file
};

Session planSession(uint64_t seed, int64_t index, int32_t frames) {
    Session s;
    s.index = index;
    s.key = kAreas[index % kAreaCount];
    Rng rng{seed * 0x2545f4914f6cdd1dULL + static_cast<uint64_t>(index) * 0x9e3779b97f4a7c15ULL + 1};
    s.gameSeed = rng.next() % 1000000007ULL;
    s.replay.hasSeed = true;
    s.replay.seed = s.gameSeed;
    if (s.key.prefix) {
        const std::string path = std::string(PELKIN_SOURCE_DIR) + "/tests/replays/" + s.key.prefix;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        Replay prefix;
        std::string error;
        if (parseReplay(text.str(), path, prefix, error)) {
            s.gameSeed = 1;   // the seed the committed replays are played with
            s.replay.seed = 1;
            s.replay.runs = prefix.runs;
            frames = static_cast<int32_t>(prefix.totalFrames()) + std::max<int32_t>(frames, 300);
        } else {
            std::fprintf(stderr, "pelkin_random_play: %s; that session starts at the title\n", error.c_str());
        }
    }

    bool held[kHabitCount] = {};
    int32_t left[kHabitCount];
    for (int32_t k = 0; k < kHabitCount; ++k) left[k] = rng.upTo(1, kHabits[k].idleMax);
    for (int32_t f = static_cast<int32_t>(s.replay.totalFrames()); f < frames; ++f) {
        KeySet keys;
        for (int32_t k = 0; k < kHabitCount; ++k) {
            if (--left[k] <= 0) {
                held[k] = !held[k];
                left[k] = rng.upTo(1, held[k] ? kHabits[k].holdMax : kHabits[k].idleMax);
            }
            if (held[k]) keys.down[kHabits[k].scanCode] = 1;
        }
        if (f == 0 && s.key.randomStage) {
            // On the title: a stage digit and the 0 key start the random stage.
            keys.down[rng.upTo(2, kKey9)] = 1;
            keys.down[kKey0] = 1;
        }
        if (!s.replay.runs.empty() && s.replay.runs.back().keys == keys) ++s.replay.runs.back().frames;
        else s.replay.runs.push_back({1, keys});
    }

    s.text = formatReplay(s.replay);
    std::string how = (s.key.randomStage || s.key.prefix) ? std::string("pelkin --headless --replay FILE")
                                        : "pelkin --headless --stage " + areaKeyName(s.key.key) +
                                              " --replay FILE";
    s.text += "# random play session " + std::to_string(index) + ", seed " + std::to_string(seed) + "; play with: " +
              how + "\n";
    return s;
}

std::string areaName(const PlayArea& k) {
    if (k.randomStage) return "random stage";
    if (k.prefix) return std::string("the ending, after ") + k.prefix;
    return areaKeyName(k.key);
}

// ---- invariants ----

// What is wrong with the state after a frame, or empty.
std::string brokenInvariant(const Game& g) {
    auto bad = [](const char* name, int64_t v) { return std::string(name) + " is " + std::to_string(v); };
    if (g.gameMode != 1 && g.gameMode != 2 && g.gameMode != 10 && g.gameMode != 100)
        return bad("gameMode", g.gameMode);
    if (g.hintState < 0 || g.hintState > 3) return bad("hintState", g.hintState);
    struct Counter {
        const char* name;
        int32_t value, capacity;
    };
    // A counter may rest at its table's capacity (the catalogue leaves some
    // there); every creator wraps such a value before using it.
    const Counter counters[] = {
        {"nextBlock", g.nextBlock, kBlockSlots},          {"nextLift", g.nextLift, kLiftSlots},
        {"nextFixture", g.nextFixture, kFixtureSlots},    {"nextEnemy", g.nextEnemy, kEnemySlots},
        {"nextEnemySpawn", g.nextEnemySpawn, kSpawnSlots}, {"nextEffect", g.nextEffect, kEffectSlots},
        {"nextBackdrop", g.nextBackdrop, kBackdropSlots},
    };
    for (const Counter& c : counters)
        if (c.value < 0 || c.value > c.capacity) return bad(c.name, c.value);
    if (g.nextEnemy > kEnemyRotation) return bad("nextEnemy", g.nextEnemy);
    if (g.gameMode == 10 && (g.modeTimer < 0 || g.modeTimer >= 30)) return bad("modeTimer in the intro", g.modeTimer);
    if (g.stageReady != 0 && g.stageReady != 1) return bad("stageReady", g.stageReady);
    if (g.endingRequest != 0 && g.endingRequest != 1) return bad("endingRequest", g.endingRequest);
    return {};
}

// ---- reporting a crash ----

// The session being played, for the crash handlers (written before play).
std::string gCrashNote;
std::string gCrashReplayPath;
std::string gCrashReplay;

void writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void reportCrash() {
    if (!gCrashReplayPath.empty()) {
        int fd = open(gCrashReplayPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            writeAll(fd, gCrashReplay);
            close(fd);
        }
    }
    writeAll(2, gCrashNote);
}

void onSignal(int sig) {
    reportCrash();
    signal(sig, SIG_DFL);
    raise(sig);
}

// ---- options ----

struct Options {
    int64_t frames = 20000;
    uint64_t seed = 1;
    int32_t sessionFrames = 0;   // 0: chosen from the total
    std::string replayOut;
    bool verbose = false;
};

bool parseNumber(const char* s, int64_t& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    long long v = std::strtoll(s, &end, 10);
    if (*end || v < 0) return false;
    out = v;
    return true;
}

int usage(const std::string& what) {
    std::fprintf(stderr,
                 "pelkin_random_play: %s\n"
                 "usage: pelkin_random_play [--frames N] [--seed N] [--session-frames N] [--replay-out FILE] "
                 "[--verbose]\n",
                 what.c_str());
    return 2;
}

// Reads the options; -1 to go on, else the exit status.
int readOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        int64_t n = 0;
        auto number = [&](int64_t lo, int64_t hi) {
            return i + 1 < argc && parseNumber(argv[i + 1], n) && n >= lo && n <= hi && (++i, true);
        };
        if (a == "--frames") {
            if (!number(1, INT64_C(1) << 40)) return usage("--frames needs a number of frames from 1 up");
            o.frames = n;
        } else if (a == "--seed") {
            if (!number(0, INT64_MAX)) return usage("--seed needs a number >= 0");
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--session-frames") {
            if (!number(1, 10000000)) return usage("--session-frames needs a number from 1 up");
            o.sessionFrames = static_cast<int32_t>(n);
        } else if (a == "--replay-out") {
            if (i + 1 >= argc) return usage("--replay-out needs a file");
            o.replayOut = argv[++i];
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            return usage("unknown option '" + a + "'");
        }
    }
    return -1;
}

// A crash or a sanitizer's report names the session and leaves its keys.
void watchForCrashes(const Options& o) {
    gCrashReplayPath = o.replayOut.empty()
                           ? (std::filesystem::temp_directory_path() /
                              ("pelkin_random_play_" + std::to_string(getpid()) + ".replay"))
                                 .string()
                           : o.replayOut;
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(reportCrash);
    } else {
        for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) signal(sig, onSignal);
    }
}

// What the run saw: frames per mode, stage starts, the most live enemies.
struct RunSeen {
    int64_t inMode[4] = {}, stageStarts = 0;
    int32_t mostEnemies = 0;

    void frame(const Game& g, bool starting) {
        stageStarts += starting;
        inMode[g.gameMode == 1 ? 0 : g.gameMode == 10 ? 1 : g.gameMode == 100 ? 2 : 3] += 1;
        int32_t enemies = 0;
        for (int32_t i = 0; i < kEnemySlots; ++i) enemies += g.enemies.x[i] > -500000;
        mostEnemies = std::max(mostEnemies, enemies);
    }
};

// Plays one session as the program starts: a fresh kit and a fresh game,
// its invariants checked after every frame. Returns the frames played (the
// credits may end it early), or -1 after saying what went wrong.
int32_t playSession(const Session& s, const Options& o, RunSeen& seen) {
    const int32_t frames = static_cast<int32_t>(s.replay.totalFrames());
    gCrashReplay = s.text;
    gCrashNote = "pelkin_random_play: crashed in session " + std::to_string(s.index) + " (" + areaName(s.key) +
                 ", seed " + std::to_string(o.seed) + "); its keys are in " + gCrashReplayPath + "\n";
    if (!o.replayOut.empty()) std::ofstream(o.replayOut) << s.text;
    if (o.verbose)
        std::fprintf(stderr, "session %lld: %s, game seed %llu, %d frames\n", static_cast<long long>(s.index),
                     areaName(s.key).c_str(), static_cast<unsigned long long>(s.gameSeed), frames);

    auto media = std::make_unique<Media>();
    std::unique_ptr<Kit> kit = makeHeadlessKit();
    if (!kit) {
        std::fprintf(stderr, "pelkin_random_play: no headless kit\n");
        return -1;
    }
    auto game = std::make_unique<Game>(newGame(s.gameSeed));
    Game& g = *game;
    if (!startGame(g, *kit, *media)) {
        std::fprintf(stderr, "pelkin_random_play: the headless kit did not start\n");
        return -1;
    }
    if (!s.key.randomStage && !s.key.prefix) {
        enterStage(g, s.key.key);   // as --stage does: the intro of that area with two lives
    }

    ReplayCursor cursor(s.replay.runs);
    int32_t f = 0;
    for (; f < frames; ++f) {
        // The window loop's order: messages, keys, Escape, the frame.
        if (kit->pumpEvents()) break;   // the 1 key ended the game in the credits
        const KeySet keys = cursor.next();
        const bool starting = g.gameMode == 1 && g.stageReady == 0 && g.hintState == 0;
        runFrame(g, *kit, *media, frameInputOf(keys));
        seen.frame(g, starting);
        const std::string broken = brokenInvariant(g);
        if (!broken.empty()) {
            std::ofstream(gCrashReplayPath) << s.text;
            std::fprintf(stderr,
                         "pelkin_random_play: after frame %d of session %lld (%s, seed %llu): %s; its keys are "
                         "in %s\n",
                         f + 1, static_cast<long long>(s.index), areaName(s.key).c_str(),
                         static_cast<unsigned long long>(o.seed), broken.c_str(), gCrashReplayPath.c_str());
            return -1;
        }
    }
    kit->end();
    if (f == 0) {
        std::fprintf(stderr, "pelkin_random_play: session %lld ended before its first frame\n",
                     static_cast<long long>(s.index));
        return -1;
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const int status = readOptions(argc, argv, o); status >= 0) return status;
    // Every area gets at least one session, however short the run.
    int32_t perSession = o.sessionFrames;
    if (perSession == 0)
        perSession = static_cast<int32_t>(std::clamp<int64_t>(o.frames / kAreaCount, 300, 5000));
    watchForCrashes(o);

    const auto start = std::chrono::steady_clock::now();
    int64_t played = 0, sessions = 0;
    RunSeen seen;
    while (played < o.frames) {
        const Session s =
            planSession(o.seed, sessions, static_cast<int32_t>(std::min<int64_t>(perSession, o.frames - played)));
        const int32_t f = playSession(s, o, seen);
        if (f < 0) return 1;
        played += f;   // a session the credits ended early gives its rest to the next
        ++sessions;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("random play: %lld frames in %lld sessions over %d areas, seed %llu, %.1f s, invariants kept\n"
                "  frames playing %lld, intro %lld, title %lld, ending %lld; %lld stage starts; at most %d live "
                "enemies\n",
                static_cast<long long>(played), static_cast<long long>(sessions), kAreaCount,
                static_cast<unsigned long long>(o.seed), seconds, static_cast<long long>(seen.inMode[0]),
                static_cast<long long>(seen.inMode[1]), static_cast<long long>(seen.inMode[2]),
                static_cast<long long>(seen.inMode[3]), static_cast<long long>(seen.stageStarts), seen.mostEnemies);
    return 0;
}
