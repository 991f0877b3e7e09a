#include "program/driver.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/backends.h"
#include "program/cause_names.h"
#include "program/crash.h"
#include "program/options.h"
#include "program/replay.h"
#include "program/startup.h"
#include "program/trace.h"
#include "program/frame.h"
#include "program/load_assets.h"
#include "game/game.h"
#include "game/kinds.h"
#include "platform/window_control.h"
#include "platform/paths.h"
#include "render/overview.h"
#include "program/player_features.h"
#include "save/record_table.h"
#include "save/storage.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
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

// --show-record: the saved record as a table. The file is only read: a
// damaged one is named and left as it is.
int showRecord() {
    const std::string path = recordFilePath();
    if (path.empty()) {
        std::cerr << "pelkin: no folder for the record file (neither XDG_DATA_HOME nor HOME is set)\n";
        return 1;
    }
    std::string text, error;
    Record record;
    switch (readSaveFile(path, text, error)) {
    case ReadStatus::kMissing: break;
    case ReadStatus::kRead:
        if (!binaryProblem(text).empty() || !parseRecord(text, record, error)) {
            std::cerr << "pelkin: the record file '" << path << "' is damaged ("
                      << (error.empty() ? binaryProblem(text) : error) << ")\n";
            return 1;
        }
        break;
    default:
        std::cerr << "pelkin: cannot read the record file '" << path << "' (" << error << ")\n";
        return 1;
    }
    std::cout << "The record in " << path << ":\n\n" << formatRecordTable(record, causeLabel);
    return 0;
}

}  // namespace

int runProgram(int argc, char** argv) {
    Options o;
    if (int status = parseOptions(argc, argv, o); status >= 0) return status;
    makePathsAbsolute(o);
    if (o.showRecord) return showRecord();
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
    // whole process", and one "shown" line with the same figures once the
    // first frame's picture is on its way to the screen
    // (bench/window_bench.sh reads it).
    std::ofstream frameTimes;
    if (!o.frameTimesPath.empty()) {
        frameTimes.open(o.frameTimesPath);
        if (!frameTimes) {
            std::cerr << "pelkin: cannot write frame times '" << o.frameTimesPath << "'\n";
            return 2;
        }
    }
    auto stampFrameTime = [&](const char* what) {
        if (!frameTimes.is_open()) return;
        timespec wall, cpu;
        clock_gettime(CLOCK_REALTIME, &wall);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        frameTimes << what << int64_t{wall.tv_sec} * 1000000 + wall.tv_nsec / 1000 << " "
                   << int64_t{cpu.tv_sec} * 1000000 + cpu.tv_nsec / 1000 << "\n";
    };

    uint64_t seed = o.hasSeed ? o.seed
                    : replay.hasSeed
                        ? replay.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) %
                              1000000007ULL;

    const bool headless = o.headless || !o.overviewPath.empty();
    const bool replaying = !o.replayPath.empty();
    // The settings and the record: a window with live keys uses them; a
    // replay or a headless run leaves them alone unless asked.
    PlayerFeatures features;
    if (o.overviewPath.empty()) features.load(o, !headless && !replaying);
    WindowOptions windowOptions{o.verbose, replaying};
    features.windowOptions(o, windowOptions);
    windowOptions.drawing = o.renderer == "gpu"        ? WindowDrawing::Gpu
                            : o.renderer == "software" ? WindowDrawing::Software
                                                       : WindowDrawing::Automatic;
    std::unique_ptr<Kit> kit = headless ? makeHeadlessKit() : makeSdlKit(windowOptions);
    if (!kit) {
        std::cerr << "pelkin: cannot start: no window or headless back end\n";
        return 1;
    }
    auto game = std::make_unique<Game>(newGame(seed));
    Game& g = *game;
    // The back end has named what failed (the window, the graphics) in
    // its one line.
    if (!startGame(g, *kit)) return 1;

    if (!o.overviewPath.empty()) {
        int32_t w, l, a;
        parseStageKey(o.overviewStage, w, l, a);
        std::string error;
        bool ok = writeStageOverview(g, *kit, w, l, a, o.overviewPath, error);
        kit->kitEnd();
        if (!ok) std::cerr << "pelkin: " << error << "\n";
        return ok ? 0 : 1;
    }

    if (o.hasStage) {
        // As if the title had started it.
        g.stageWorld = o.world, g.stageLevel = o.level, g.stageArea = o.area;
        g.gameMode = kModeIntro, g.lives = 2, g.checkpointsPassed = 0, g.modeTimer = 0, g.stageReady = 0;
    }
    features.attach(*kit, g, o);
    FrameHooks hooks;
    hooks.afterStep = [&](Game& game, const FrameOutput& out) { features.afterStep(game, out); };
    hooks.overPicture = [&](const Game& game, Kit& k) { features.overPicture(game, k); };
    int64_t frame = 0;
    if (frameTimes.is_open())
        hooks.shown = [&] {
            if (frame == 0) stampFrameTime("shown ");
        };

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

    // A crash leaves the run so far as a replay beside the screenshots.
    CrashRecorder crashRecorder;
    {
        std::string unused;
        crashRecorder.install(seed, screenshotFolder(unused, false));
    }

    std::vector<std::string> sounds;
    WindowControl* window = windowControlOf(kit.get());
    while (true) {
        if (o.frames >= 0 && frame >= o.frames) break;
        if (replaying && o.frames < 0 && frame >= replayFrames) break;
        if (kit->pumpMessages() != 0) break;
        // While the window is paused no frame runs: replays and recordings
        // go on where they stopped.
        if (window && window->paused()) {
            if (!features.screenOpen() && kit->sampleDeviceKeys().down[kKeyEscape]) break;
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
            if (headless) frameKeys = KeySet{};
            else if (features.beforeFrame(g, *kit, frameKeys)) continue;   // a screen of the program's
            kit->setReplayKeys(&frameKeys);
            if (!o.recordPath.empty()) {
                if (!recording.runs.empty() && recording.runs.back().keys == frameKeys) ++recording.runs.back().frames;
                else recording.runs.push_back({1, frameKeys});
            }
        } else if (features.beforeFrame(g, *kit, frameKeys)) {
            continue;
        }
        // The frame's input, read once: the game sees nothing else of the
        // keyboard and the pads.
        const FrameInput input = frameInputOf(frameKeys);
        if (input.keys.down[kKeyEscape]) break;

        stampFrameTime("");
        runFrame(g, *kit, input, hooks);
        ++frame;
        crashRecorder.frameDone(input.keys);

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
    stampFrameTime("");
    features.end();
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
