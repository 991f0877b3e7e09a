#include "program/driver.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "game/game.h"
#include "game/kinds.h"
#include "platform/backends.h"
#include "platform/paths.h"
#include "platform/window_control.h"
#include "program/area_files.h"
#include "program/area_play.h"
#include "program/area_proof.h"
#include "program/cause_names.h"
#include "program/frame.h"
#include "program/frame_observers.h"
#include "program/input_source.h"
#include "program/language.h"
#include "program/load_assets.h"
#include "program/media.h"
#include "program/options.h"
#include "program/output_files.h"
#include "program/overview_file.h"
#include "program/player_features.h"
#include "program/prove_command.h"
#include "program/recording_file.h"
#include "program/replay.h"
#include "program/startup.h"
#include "game/stage/catalogue.h"
#include "save/record_table.h"
#include "save/storage.h"

namespace {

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
        if (!binaryProblem(text).empty() || !parseRecord(text, path, record, error)) {
            std::cerr << "pelkin: the record file '" << path << "' is damaged ("
                      << (error.empty() ? binaryProblem(text) : error) << ")\n";
            return 1;
        }
        break;
    default:
        std::cerr << "pelkin: cannot read the record file '" << path << "' (" << error << ")\n";
        return 1;
    }
    std::cout << "The record in " << path << ":\n\n" << formatRecordTable(record, catalogueRecordLayout(), causeLabel);
    return 0;
}

// The replay named by --replay, read and parsed line by line; false after
// one line on standard error.
bool loadReplay(const Options& o, Replay& replay) {
    if (o.replayPath.empty()) return true;
    std::string error;
    if (!readReplayFile(o.replayPath, replay, error)) {
        std::cerr << "pelkin: " << error << "\n";
        return false;
    }
    return true;
}

uint64_t seedOf(const Options& o, const Replay& replay) {
    if (o.hasSeed) return o.seed;
    if (replay.hasSeed) return replay.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007ULL;
}

// The window (as the settings and the command line ask) or the headless
// back end.
std::unique_ptr<Kit> makeKit(const Options& o, const PlayerFeatures& features, bool headless) {
    if (headless) return makeHeadlessKit();
    WindowOptions windowOptions{o.verbose, !o.replayPath.empty()};
    features.windowOptions(o, windowOptions);
    windowOptions.drawing = o.renderer == "gpu"        ? WindowDrawing::Gpu
                            : o.renderer == "software" ? WindowDrawing::Software
                                                       : WindowDrawing::Automatic;
    return makeSdlKit(windowOptions);
}

// --overview: the area's picture into a PNG file, and the program ends.
int writeOverview(Game& g, Kit& kit, Canvas& canvas, const Options& o) {
    AreaKey key;
    parseAreaKey(o.overviewStage, key);   // an area of the catalogue: the options have checked it
    std::string error;
    const bool ok = writeAreaOverview(g, canvas, key, o.overviewPath, error);
    kit.end();
    if (!ok) sayOutputFailed("--overview", o.overviewPath, error);
    return ok ? 0 : 1;
}

// Where the frames' keys come from: a replay, else the live devices or none
// (headless), recorded with --record.
std::unique_ptr<InputSource> inputFor(const Options& o, const Replay& replay, Kit& kit, Canvas& canvas,
                                      PlayerFeatures& features, RecordingFile* recording) {
    if (!o.replayPath.empty()) return replayInput(replay, o.frames < 0);
    std::unique_ptr<InputSource> input = o.headless ? silentInput() : liveInput(kit, canvas, features);
    if (recording) input = recordedInput(std::move(input), [recording](const KeySet& keys) { recording->frame(keys); });
    return input;
}

using Observers = std::vector<std::unique_ptr<FrameObserver>>;

// The observers the options ask for, after the crash keeper and the trace
// and before the frame times, in the order they look at a frame; returns
// the #expect checker of --check.
ExpectChecker* addObservers(const Options& o, const Replay& replay, const Canvas& canvas, Observers& observers) {
    if (!o.dumps.empty()) observers.push_back(dumpWriter(o.dumps));
    if (!o.screenshots.empty()) observers.push_back(screenshotTaker(canvas, o.screenshots));
    if (!o.check) return nullptr;
    auto checker = std::make_unique<ExpectChecker>(replay, o.replayPath);
    ExpectChecker* c = checker.get();
    observers.push_back(std::move(checker));
    return c;
}

// The frame loop: until the frames asked for have run, the replay has ended,
// the window closes or Escape is held. Returns the frames run; `sounds` are
// the last frame's.
int64_t playFrames(Game& g, Kit& kit, Media& media, const Options& o, InputSource& input, FrameHooks hooks,
                   const Observers& observers, std::vector<std::string>& sounds, const bool& ended) {
    int64_t frame = 0;
    hooks.shown = [&] {
        for (const auto& ob : observers) ob->pictureShown(frame);
    };
    WindowControl* window = windowControlOf(&kit);
    bool paused = false;
    auto pause = [&](bool on) {
        if (on != paused && hooks.paused) hooks.paused(on);
        paused = on;
    };
    while (true) {
        if (o.frames >= 0 && frame >= o.frames) break;
        if (input.finished() || ended) break;
        if (kit.pumpEvents()) break;
        // While the window is paused no frame runs: replays and recordings
        // go on where they stopped.
        if (window && window->paused()) {
            pause(true);
            if (input.escapeEndsGame() && kit.sampleDevices().keys.down[kKeyEscape]) break;
            window->waitWhilePaused();
            continue;
        }
        pause(false);
        KeySet keys;
        if (!input.nextKeys(g, keys)) continue;   // a screen of the program's
        // The frame's input, read once: the game sees nothing else of the
        // keyboard and the pads.
        const FrameInput in = frameInputOf(keys);
        if (in.keys.down[kKeyEscape]) break;

        for (const auto& ob : observers) ob->frameStarts(frame, in);
        runFrame(g, kit, media, in, hooks);
        ++frame;
        sounds.clear();
        for (int32_t h : media.started) sounds.push_back(media.sounds.name(h));
        const FrameSeen seen{frame, in, sounds};
        bool failed = false;
        for (const auto& ob : observers) {
            ob->frameDone(g, seen);
            failed = failed || ob->failed();
        }
        // A file that can no longer be written ends the run: it has been named.
        if (failed) break;
    }
    for (const auto& ob : observers) ob->loopEnded(g, frame, sounds);
    return frame;
}

// The shipped areas from the game's files (areas/ of the folder the program
// runs in), each missing or broken one from the copy built into the program.
AreaSet shippedAreas(const Options& o) {
    std::vector<std::string> problems;
    int32_t fromFiles = 0;
    AreaSet set = loadShippedAreas("areas", problems, &fromFiles);
    for (const std::string& p : problems) std::cerr << "pelkin: " << p << "\n";
    if (o.verbose)
        std::cerr << "pelkin: " << fromFiles << " of " << set.areas.size()
                  << " areas read from areas/, the others from the copy built into the program\n";
    return set;
}

// A replay made on an area file plays only on that area; one made on the
// shipped areas, only on them.
bool replayFitsArea(const Options& o, const Replay& replay, const AreaChain& chain) {
    if (o.replayPath.empty() || replay.areaName.empty()) return true;
    const std::string place = o.replayPath + ":" + std::to_string(replay.areaLine) + ": ";
    if (o.areaPath.empty()) {
        std::cerr << "pelkin: " << place << "recorded on the area file " << replay.areaName
                  << ": play it with --area\n";
        return false;
    }
    if (areaHashText(chain.hash) != replay.areaHash) {
        std::cerr << "pelkin: " << place << "recorded on the area " << replay.areaName << " (" << replay.areaHash
                  << "), but " << o.areaPath << " is another (" << areaHashText(chain.hash) << ")\n";
        return false;
    }
    return true;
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
    if (!loadReplay(o, replay)) return 2;
    const AreaSet shipped = shippedAreas(o);
    AreaChain chain;
    if (!o.areaPath.empty()) {
        std::string error;
        if (!loadAreaChain(o.areaPath, chain, error)) {
            std::cerr << "pelkin: " << error << "\n";
            return 2;
        }
    }
    if (!replayFitsArea(o, replay, chain)) return 2;
    // Every file the run writes is checked before the first frame.
    if (!checkOutputFiles(o)) return 1;
    std::unique_ptr<FrameObserver> trace, frameTimes;
    if (!o.tracePath.empty() && !(trace = traceWriter(o.tracePath))) return 1;
    if (!o.frameTimesPath.empty() && !(frameTimes = frameTimesWriter(o.frameTimesPath))) return 1;
    const uint64_t seed = seedOf(o, replay);
    // --record: the frames' keys, written as the run goes.
    std::unique_ptr<RecordingFile> recording;
    if (!o.recordPath.empty()) {
        recording = std::make_unique<RecordingFile>();
        if (!recording->open(o.recordPath, seed, o.areaPath.empty() ? "" : chain.name,
                             o.areaPath.empty() ? "" : areaHashText(chain.hash)))
            return 1;
    }

    const bool headless = o.headless || !o.overviewPath.empty() || !o.provePath.empty();
    // The settings and the record: a window with live keys uses them; a
    // replay or a headless run leaves them alone unless asked.
    PlayerFeatures features;
    if (o.overviewPath.empty()) features.load(o, !headless && o.replayPath.empty());
    // The canvas and the sounds outlive the kit that shows and plays them.
    auto media = std::make_unique<Media>();
    // The pictures' texts in the player's language; a missing or damaged
    // message file leaves them in English, said in one line.
    if (std::string error; !useLanguage(media->canvas, chooseLanguage(o.language, features.languageSetting()), error,
                                             programFolder()))
        features.notices().add(error);
    features.useTexts(media->canvas.catalogue());
    std::unique_ptr<Kit> kit = makeKit(o, features, headless);
    if (!kit) {
        std::cerr << "pelkin: cannot start: no window or headless back end\n";
        return 1;
    }
    auto game = std::make_unique<Game>(newGame(seed));
    Game& g = *game;
    g.areas = o.areaPath.empty() ? &shipped : &chain.set;
    // The back end has named what failed (the window, the graphics) in
    // its one line.
    if (!startGame(g, *kit, *media)) return 1;
    if (!o.overviewPath.empty()) return writeOverview(g, *kit, media->canvas, o);
    if (!o.provePath.empty()) {
        kit->end();
        return proveFile(o, g.assets);
    }
    if (!o.areaPath.empty()) sayProofStatus(o.areaPath, g.assets);

    if (o.hasStage) {
        enterStage(g, {o.world, o.level, o.area});   // as if the title had started it
    }
    if (!o.areaPath.empty()) enterStage(g, chain.set.areas.front().key);
    features.attach(*kit, g, o);
    const bool live = !headless && o.replayPath.empty();
    AreaPlay areaPlay(o.areaPath, chain, shipped, live, o.areaReload);
    FrameHooks hooks;
    hooks.afterStep = [&](Game& game, const FrameOutput& out) {
        features.afterStep(game, out);
        if (!o.areaPath.empty()) areaPlay.afterStep(game, features.notices());
    };
    hooks.overPicture = [&](const Game& game, Canvas& canvas) { features.overPicture(game, canvas); };
    hooks.skipped = [&](const Game&) { features.noteSkip(); };
    hooks.speedPercent = [&] { return features.gameSpeed(); };
    hooks.paused = [&](bool paused) { features.pauseChanged(paused); };

    const std::unique_ptr<InputSource> input = inputFor(o, replay, *kit, media->canvas, features, recording.get());

    // A crash leaves the run so far as a replay beside the screenshots.
    Observers observers;
    observers.push_back(crashKeeper(seed));
    if (trace) observers.push_back(std::move(trace));
    ExpectChecker* checker = addObservers(o, replay, media->canvas, observers);
    if (frameTimes) observers.push_back(std::move(frameTimes));
    if (recording) observers.push_back(std::move(recording));

    std::vector<std::string> sounds;
    const int64_t frames = playFrames(g, *kit, *media, o, *input, hooks, observers, sounds, areaPlay.ended());
    features.end();
    kit->end();
    // A file that could not be written has been named: the run failed.
    bool failed = false;
    for (const auto& ob : observers) failed = failed || ob->failed();
    if (!checker) return failed ? 1 : 0;
    std::cout << (checker->failures() ? "replay FAILED: " : "replay passed: ") << o.replayPath << " (" << frames
              << " frames)\n";
    return checker->failures() || failed ? 1 : 0;
}
