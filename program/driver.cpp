#include "program/driver.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/backends.h"
#include "game/frame.h"
#include "game/game.h"
#include "platform/window_control.h"
#include "platform/paths.h"
#include "render/overview.h"
#include "pelkin_version.h"

namespace {

struct KeyName {
    const char* name;
    int32_t scanCode;
};

constexpr KeyName kKeyNames[] = {
    {"left", kKeyLeft}, {"right", kKeyRight}, {"up", kKeyUp}, {"down", kKeyDown},
    {"z", kKeyZ},       {"enter", kKeyEnter}, {"space", kKeySpace}, {"o", kKeyO},
    {"f1", kKeyF1},     {"escape", kKeyEscape}, {"0", kKey0},     {"1", 2},
    {"2", 3},           {"3", 4},             {"4", 5},           {"5", 6},
    {"6", 7},           {"7", 8},             {"8", 9},           {"9", 10},
};

bool parseInt64(const std::string& s, int64_t& out) {
    if (s.empty() || s.size() > 18) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    out = std::strtoll(s.c_str(), nullptr, 10);
    return true;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::string keysToText(const KeySet& keys) {
    std::string out;
    for (const KeyName& k : kKeyNames) {
        if (!keys.down[k.scanCode]) continue;
        if (!out.empty()) out += '+';
        out += k.name;
    }
    return out.empty() ? "-" : out;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int32_t keyNameToScanCode(const std::string& name) {
    for (const KeyName& k : kKeyNames)
        if (name == k.name) return k.scanCode;
    return -1;
}

int64_t Replay::totalFrames() const {
    int64_t n = 0;
    for (const ReplayRun& r : runs) n += r.frames;
    return n;
}

bool parseReplay(const std::string& text, const std::string& fileName, Replay& out, std::string& error) {
    out = Replay{};
    std::istringstream in(text);
    std::string line;
    int32_t lineNo = 0;
    bool sawHeader = false;
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#expect", 0) == 0) {
            std::vector<std::string> w = splitWords(line.substr(7));
            if (w.size() < 2) return fail("an expectation needs a frame and key=value pairs");
            int64_t frame = 0;
            if (w[0] != "end" && (!parseInt64(w[0], frame) || frame < 1))
                return fail("bad expectation frame '" + w[0] + "' (a frame number or 'end')");
            for (size_t i = 1; i < w.size(); ++i) {
                size_t eq = w[i].find('=');
                if (eq == std::string::npos || eq == 0) return fail("bad expectation '" + w[i] + "' (key=value)");
                out.expects.push_back({static_cast<int32_t>(frame), lineNo, w[i].substr(0, eq), w[i].substr(eq + 1)});
            }
            continue;
        }
        if (!line.empty() && line[0] == '#') continue;
        std::vector<std::string> w = splitWords(line);
        if (w.empty()) continue;
        if (!sawHeader) {
            if (w.size() != 2 || w[0] != "pelkin-replay") return fail("the first line must be 'pelkin-replay 1'");
            if (w[1] != "1") return fail("unsupported replay version '" + w[1] + "'");
            sawHeader = true;
            continue;
        }
        if (w[0] == "seed") {
            int64_t seed = 0;
            if (w.size() != 2 || !parseInt64(w[1], seed) || seed < 0) return fail("the seed must be one number >= 0");
            if (out.hasSeed) return fail("a second seed line");
            out.hasSeed = true;
            out.seed = static_cast<uint64_t>(seed);
            continue;
        }
        if (w.size() != 2) return fail("expected '<frames> <keys>', for example '12 right+z'");
        int64_t frames = 0;
        if (!parseInt64(w[0], frames) || frames < 1 || frames > 100000000)
            return fail("bad frame count '" + w[0] + "' (a number from 1 up)");
        ReplayRun run;
        run.frames = static_cast<int32_t>(frames);
        if (w[1] != "-") {
            size_t start = 0;
            while (true) {
                size_t plus = w[1].find('+', start);
                std::string name = w[1].substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                int32_t code = keyNameToScanCode(name);
                if (code < 0) return fail("unknown key '" + name + "'");
                run.keys.down[code] = 1;
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        out.runs.push_back(run);
    }
    if (!sawHeader) {
        lineNo = 1;
        return fail("the first line must be 'pelkin-replay 1'");
    }
    return true;
}

std::string formatReplay(const Replay& replay) {
    std::string out = "pelkin-replay 1\n";
    if (replay.hasSeed) out += "seed " + std::to_string(replay.seed) + "\n";
    out += "# frames  keys held during them: names joined by '+', or '-' for none\n";
    for (const ReplayRun& r : replay.runs) out += std::to_string(r.frames) + " " + keysToText(r.keys) + "\n";
    return out;
}

std::vector<std::pair<std::string, std::string>> traceValues(const Game& g, int64_t frame,
                                                             const std::vector<std::string>& sounds) {
    auto n = [](int64_t v) { return std::to_string(v); };
    const Player& p = g.player;
    std::string music = g.kit ? g.kit->soundName(g.currentBgm) : "";
    std::string soundList = "[";
    for (size_t i = 0; i < sounds.size(); ++i) soundList += (i ? "," : "") + jsonString(sounds[i]);
    soundList += "]";
    return {
        {"frame", n(frame)}, {"gameMode", n(g.gameMode)}, {"modeTimer", n(g.modeTimer)},
        {"stageWorld", n(g.stageWorld)}, {"stageLevel", n(g.stageLevel)}, {"stageArea", n(g.stageArea)},
        {"stageReady", n(g.stageReady)}, {"stageTheme", n(g.stageTheme)}, {"lives", n(g.lives)},
        {"scrollX", n(g.scrollX)}, {"scrollTravel", n(g.scrollTravel)}, {"scrollLimit", n(g.scrollLimit)},
        {"checkpointsPassed", n(g.checkpointsPassed)}, {"switchState", n(g.switchState)},
        {"hintState", n(g.hintState)}, {"blackoutFrames", n(g.blackoutFrames)},
        {"endingRequest", n(g.endingRequest)},
        {"player.x", n(p.x)}, {"player.y", n(p.y)}, {"player.vx", n(p.vx)}, {"player.vy", n(p.vy)},
        {"player.width", n(p.width)}, {"player.height", n(p.height)}, {"player.state", n(p.state)},
        {"player.stateTimer", n(p.stateTimer)}, {"player.life", n(p.life)},
        {"player.onGround", n(p.onGround)}, {"player.facing", n(p.facing)},
        {"player.hurtTimer", n(p.hurtTimer)}, {"player.speechId", n(p.speechId)},
        {"player.speechTimer", n(p.speechTimer)}, {"nextBlock", n(g.nextBlock)},
        {"nextEnemy", n(g.nextEnemy)}, {"nextEffect", n(g.nextEffect)},
        {"music", music}, {"sounds", soundList},
    };
}

static std::string traceBody(const Game& g, int64_t frame, const std::vector<std::string>& sounds) {
    std::string out;
    for (const auto& [key, value] : traceValues(g, frame, sounds)) {
        if (!out.empty()) out += ",";
        out += jsonString(key) + ":";
        out += (key == "music") ? jsonString(value) : value;
    }
    return out;
}

std::string traceJson(const Game& g, int64_t frame, const std::vector<std::string>& sounds) {
    return "{" + traceBody(g, frame, sounds) + "}";
}

namespace {

template <size_t N>
std::string field(const char* name, const int32_t (&values)[N]) {
    std::string out = jsonString(name) + ":[";
    for (size_t i = 0; i < N; ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out + "]";
}

std::string table(const char* name, std::initializer_list<std::string> fields) {
    std::string out = jsonString(name) + ":{";
    bool first = true;
    for (const std::string& f : fields) {
        out += (first ? "" : ",") + f;
        first = false;
    }
    return out + "}";
}

}  // namespace

std::string dumpJson(const Game& g, int64_t frame, const std::vector<std::string>& sounds) {
    const Blocks& b = g.blocks;
    const Lifts& l = g.lifts;
    const Fixtures& f = g.fixtures;
    const Enemies& e = g.enemies;
    const EnemySpawns& s = g.enemySpawns;
    const Effects& x = g.effects;
    const Backdrops& d = g.backdrops;
    std::string out = "{" + traceBody(g, frame, sounds);
    out += "," + table("blocks", {field("x", b.x), field("y", b.y), field("type", b.type), field("content", b.content),
                                  field("coinCount", b.coinCount), field("timer", b.timer)});
    out += "," + table("lifts", {field("x", l.x), field("y", l.y), field("width", l.width), field("vy", l.vy),
                                 field("ay", l.ay), field("motion", l.motion), field("triggered", l.triggered),
                                 field("dir", l.dir), field("speed", l.speed), field("counter", l.counter),
                                 field("special", l.special), field("kind", l.kind)});
    out += "," + table("fixtures", {field("x", f.x), field("y", f.y), field("width", f.width),
                                    field("height", f.height), field("kind", f.kind), field("variant", f.variant),
                                    field("state", f.state), field("counter", f.counter)});
    out += "," + table("enemies", {field("x", e.x), field("y", e.y), field("pushX", e.pushX), field("vy", e.vy),
                                   field("physics", e.physics), field("type", e.type), field("variant", e.variant),
                                   field("timer", e.timer), field("swing", e.swing), field("emerge", e.emerge),
                                   field("speechTimer", e.speechTimer), field("speechId", e.speechId),
                                   field("width", e.width), field("height", e.height), field("dir", e.dir),
                                   field("onGround", e.onGround)});
    out += "," + table("enemySpawns", {field("x", s.x), field("y", s.y), field("type", s.type), field("hold", s.hold),
                                       field("cooldown", s.cooldown), field("variant", s.variant)});
    out += "," + table("effects", {field("x", x.x), field("y", x.y), field("vx", x.vx), field("vy", x.vy),
                                   field("kind", x.kind), field("ay", x.ay), field("width", x.width),
                                   field("height", x.height), field("life", x.life)});
    out += "," + table("backdrops", {field("x", d.x), field("y", d.y), field("kind", d.kind)});
    return out + "}";
}

bool startGame(Game& g) {
    Kit& kit = *g.kit;
    kit.setScreenMode(480, 420, 16, 60);
    kit.setWindowIcon(127);
    kit.setWindowed(1);
    kit.setWindowTitle("Pelkin 2");
    kit.setLogFileEnabled(0);
    if (kit.kitInit() == -1) return false;
    loadAssets(g);
    kit.setFontSize(16);
    kit.setFontThickness(4);
    return true;
}

namespace {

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
    bool hasStage = false;
    int32_t world = 1, level = 1, area = 0;
    std::string overviewStage, overviewPath;
};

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
    "  --check                 check the replay's #expect lines; exit 1 on a mismatch\n"
    "  --overview W-L-A FILE   write a picture of that whole area and exit\n"
    "  --verbose               say where files were looked for\n"
    "  --version               print the program's name and version and exit\n"
    "  --help                  print this list and exit\n";

bool parseStageKey(const std::string& s, int32_t& w, int32_t& l, int32_t& a) {
    int ww, ll, aa;
    char tail;
    if (std::sscanf(s.c_str(), "%d-%d-%d%c", &ww, &ll, &aa, &tail) != 3) return false;
    if (ww < 0 || ww > 99 || ll < 0 || ll > 99 || aa < 0 || aa > 99) return false;
    w = ww, l = ll, a = aa;
    return true;
}

bool parseFrameFile(const std::string& s, FrameFile& out) {
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    int64_t frame = 0;
    if (!parseInt64(s.substr(0, colon), frame) || frame < 1) return false;
    out = {frame, s.substr(colon + 1)};
    return true;
}

// Returns -1 when the options are fine, else the exit status.
int parseOptions(int argc, char** argv, Options& o) {
    auto bad = [](const std::string& msg) {
        std::cerr << "pelkin: " << msg << "\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
            std::cout << kUsage;
            return 0;
        } else if (a == "--version") {
            std::cout << "pelkin " PELKIN_VERSION "\n";
            return 0;
        } else if (a == "--frames") {
            int64_t n;
            if (!value(v) || !parseInt64(v, n) || n < 0) return bad("--frames needs a number of frames >= 0");
            o.frames = n;
        } else if (a == "--seed") {
            int64_t n;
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
            if (!value(v) || !parseFrameFile(v, ff)) return bad(a + " needs FRAME:FILE with a frame from 1 up");
            (a == "--dump" ? o.dumps : o.screenshots).push_back(ff);
        } else if (a == "--stage") {
            if (!value(v) || !parseStageKey(v, o.world, o.level, o.area))
                return bad("--stage needs W-L-A, for example 1-1-0");
            o.hasStage = true;
        } else if (a == "--overview") {
            int32_t w, l, ar;
            if (!value(o.overviewStage) || !parseStageKey(o.overviewStage, w, l, ar) || !value(o.overviewPath))
                return bad("--overview needs W-L-A and a file, for example --overview 1-1-0 out.png");
        } else {
            return bad("unknown option '" + a + "' (try --help)");
        }
    }
    if (o.check && o.replayPath.empty()) return bad("--check needs --replay");
    if (!o.recordPath.empty() && !o.replayPath.empty()) return bad("--record and --replay cannot be used together");
    return -1;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Numeric keypad arrows and the pad are recorded as the arrow keys.
KeySet recordableKeys(const KeySet& live) {
    KeySet out;
    for (const KeyName& k : kKeyNames) out.down[k.scanCode] = live.down[k.scanCode];
    if (live.down[kKeyPad8]) out.down[kKeyUp] = 1;
    if (live.down[kKeyPad4]) out.down[kKeyLeft] = 1;
    if (live.down[kKeyPad6]) out.down[kKeyRight] = 1;
    if (live.down[kKeyPad2]) out.down[kKeyDown] = 1;
    return out;
}

// Files named on the command line stay where the user meant them after the
// program moves into the folder of the game's files.
void makePathsAbsolute(Options& o) {
    auto absolute = [](std::string& path) {
        std::error_code ec;
        if (!path.empty()) {
            const std::filesystem::path p = std::filesystem::absolute(path, ec);
            if (!ec) path = p.lexically_normal().string();
        }
    };
    absolute(o.replayPath), absolute(o.recordPath), absolute(o.tracePath), absolute(o.overviewPath);
    for (FrameFile& f : o.dumps) absolute(f.path);
    for (FrameFile& f : o.screenshots) absolute(f.path);
}

// Goes back to the working directory the program started in (for a caller
// that runs the program in its own process, as the tests do).
struct KeepWorkingDirectory {
    std::filesystem::path start;
    KeepWorkingDirectory() {
        std::error_code ec;
        start = std::filesystem::current_path(ec);
    }
    ~KeepWorkingDirectory() {
        std::error_code ec;
        if (!start.empty()) std::filesystem::current_path(start, ec);
    }
};

}  // namespace

int runProgram(int argc, char** argv) {
    Options o;
    if (int status = parseOptions(argc, argv, o); status >= 0) return status;
    makePathsAbsolute(o);
    KeepWorkingDirectory keepWorkingDirectory;
    enterAssetFolder(o.verbose);

    Replay replay;
    if (!o.replayPath.empty()) {
        std::string text, error;
        if (!readFile(o.replayPath, text)) {
            std::cerr << "pelkin: cannot read replay '" << o.replayPath << "'\n";
            return 2;
        }
        if (!parseReplay(text, o.replayPath, replay, error)) {
            std::cerr << "pelkin: " << error << "\n";
            return 2;
        }
    }
    std::ofstream trace;
    if (!o.tracePath.empty()) {
        trace.open(o.tracePath);
        if (!trace) {
            std::cerr << "pelkin: cannot write trace '" << o.tracePath << "'\n";
            return 2;
        }
    }

    // --frame-times: a line as each frame starts and one as the loop ends,
    // "wall-clock microseconds since 1970, processor microseconds of the
    // whole process" (bench/window_bench.sh reads it).
    std::ofstream frameTimes;
    if (!o.frameTimesPath.empty()) {
        frameTimes.open(o.frameTimesPath);
        if (!frameTimes) {
            std::cerr << "pelkin: cannot write frame times '" << o.frameTimesPath << "'\n";
            return 2;
        }
    }
    auto stampFrameTime = [&] {
        if (!frameTimes.is_open()) return;
        timespec wall, cpu;
        clock_gettime(CLOCK_REALTIME, &wall);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        frameTimes << int64_t{wall.tv_sec} * 1000000 + wall.tv_nsec / 1000 << " "
                   << int64_t{cpu.tv_sec} * 1000000 + cpu.tv_nsec / 1000 << "\n";
    };

    uint64_t seed = o.hasSeed ? o.seed
                    : replay.hasSeed
                        ? replay.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) %
                              1000000007ULL;

    const bool headless = o.headless || !o.overviewPath.empty();
    std::unique_ptr<Kit> kit =
        headless ? makeHeadlessKit() : makeSdlKit(WindowOptions{o.verbose, !o.replayPath.empty()});
    if (!kit) {
        std::cerr << "pelkin: no kit back end\n";
        return -1;
    }
    auto game = std::make_unique<Game>(newGame(kit.get(), seed));
    Game& g = *game;
    if (!startGame(g)) return -1;

    if (!o.overviewPath.empty()) {
        int32_t w, l, a;
        parseStageKey(o.overviewStage, w, l, a);
        std::string error;
        bool ok = writeStageOverview(g, w, l, a, o.overviewPath, error);
        kit->kitEnd();
        if (!ok) std::cerr << "pelkin: " << error << "\n";
        return ok ? 0 : 1;
    }

    if (o.hasStage) {
        // As if the title had started it.
        g.stageWorld = o.world, g.stageLevel = o.level, g.stageArea = o.area;
        g.gameMode = 10, g.lives = 2, g.checkpointsPassed = 0, g.modeTimer = 0, g.stageReady = 0;
    }

    const bool replaying = !o.replayPath.empty();
    const int64_t replayFrames = replay.totalFrames();
    size_t runIndex = 0;
    int32_t runLeft = replay.runs.empty() ? 0 : replay.runs[0].frames;
    Replay recording;
    recording.hasSeed = true;
    recording.seed = seed;
    KeySet frameKeys;
    int failures = 0;
    std::vector<std::pair<std::string, std::string>> lastValues;

    auto checkExpectations = [&](int64_t frame, const std::vector<std::string>& sounds, bool isEnd) {
        std::vector<std::pair<std::string, std::string>> values;
        bool any = false;
        for (const ReplayExpect& e : replay.expects) {
            if (!(e.frame == frame || (isEnd && e.frame == 0))) continue;
            if (!any) values = traceValues(g, frame, sounds), any = true;
            std::string actual = "(no such key)";
            for (const auto& [k, v] : values)
                if (k == e.key) actual = v;
            if (actual != e.value) {
                ++failures;
                std::cerr << o.replayPath << ":" << e.line << ": after frame " << frame << ", " << e.key << " is "
                          << actual << ", expected " << e.value << "\n";
            }
        }
    };

    int64_t frame = 0;
    std::vector<std::string> sounds;
    WindowControl* window = windowControlOf(kit.get());
    while (true) {
        if (o.frames >= 0 && frame >= o.frames) break;
        if (replaying && o.frames < 0 && frame >= replayFrames) break;
        if (kit->pumpMessages() != 0) break;
        // While the window is paused no frame runs: replays and recordings
        // go on where they stopped.
        if (window && window->paused()) {
            if (kit->sampleDeviceKeys().down[kKeyEscape]) break;
            window->waitWhilePaused();
            continue;
        }
        if (replaying) {
            while (runIndex < replay.runs.size() && runLeft == 0) {
                ++runIndex;
                if (runIndex < replay.runs.size()) runLeft = replay.runs[runIndex].frames;
            }
            frameKeys = runIndex < replay.runs.size() ? replay.runs[runIndex].keys : KeySet{};
            if (runLeft > 0) --runLeft;
            kit->setReplayKeys(&frameKeys);
        } else if (!o.recordPath.empty() || headless) {
            frameKeys = headless ? KeySet{} : recordableKeys(kit->sampleDeviceKeys());
            kit->setReplayKeys(&frameKeys);
            if (!o.recordPath.empty()) {
                if (!recording.runs.empty() && recording.runs.back().keys == frameKeys) ++recording.runs.back().frames;
                else recording.runs.push_back({1, frameKeys});
            }
        }
        if (kit->isKeyDown(kKeyEscape)) break;

        stampFrameTime();
        updateFrame(g);
        ++frame;

        sounds.clear();
        for (int32_t h : kit->takeStartedSounds()) sounds.push_back(kit->soundName(h));
        if (trace.is_open()) trace << traceJson(g, frame, sounds) << "\n";
        for (const FrameFile& d : o.dumps) {
            if (d.frame != frame) continue;
            std::ofstream out(d.path);
            if (out) out << dumpJson(g, frame, sounds) << "\n";
            else std::cerr << "pelkin: cannot write dump '" << d.path << "'\n";
        }
        for (const FrameFile& s : o.screenshots) {
            if (s.frame == frame && !kit->savePicturePng(s.path))
                std::cerr << "pelkin: cannot write screenshot '" << s.path << "'\n";
        }
        if (o.check) checkExpectations(frame, sounds, false);
    }
    if (o.check) {
        checkExpectations(frame, sounds, true);
        for (const ReplayExpect& e : replay.expects)
            if (e.frame > frame) {
                ++failures;
                std::cerr << o.replayPath << ":" << e.line << ": frame " << e.frame << " was never reached (ran "
                          << frame << ")\n";
            }
    }
    stampFrameTime();
    kit->kitEnd();

    if (!o.recordPath.empty()) {
        std::ofstream out(o.recordPath);
        if (out) out << formatReplay(recording);
        else std::cerr << "pelkin: cannot write recording '" << o.recordPath << "'\n";
    }
    if (o.check) {
        std::cout << (failures ? "replay FAILED: " : "replay passed: ") << o.replayPath << " (" << frame
                  << " frames)\n";
        return failures ? 1 : 0;
    }
    return 0;
}
