// The browser edition's program: the page's frame loop around the same
// game. Live play runs a step whenever its time has come (33 ms after the
// last one began, 16 ms with Space held), however often the browser asks
// for a picture; a replay run (?replay=NAME&frames=N) runs as fast as it
// can, silently, and hands the page frame N's state and picture.
#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/web/kit_web.h"
#include "program/frame.h"
#include "program/media.h"
#include "program/replay.h"
#include "program/language.h"
#include "program/replay_cursor.h"
#include "program/startup.h"
#include "program/trace.h"

EM_JS(int, web_replay_mode, (), { return pelkinPage.replayMode ? 1 : 0; });
EM_JS(int, web_frames, (), { return pelkinPage.frames; });
EM_JS(int, web_page_hidden, (), { return pelkinPage.hidden; });
EM_JS(char*, web_take_string, (int which), {
    var s = which === 0 ? pelkinPage.setupError : which === 1 ? (pelkinPage.replayText || "")
          : which === 2 ? 'replays/' + pelkinPage.replayName : which === 3 ? (pelkinPage.seedText || "")
          : which === 5 ? pelkinPage.language : pelkinPage.soundLengths();
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
EM_JS(void, web_set_run, (void* run), { pelkinPage.run = run; });
EM_JS(void, web_fail, (const char* line), { pelkinPage.fail(UTF8ToString(line)); });
EM_JS(void, web_message, (const char* line), { pelkinPage.message(UTF8ToString(line)); });
EM_JS(void, web_replay_done, (const char* json), { pelkinPage.replayDone(UTF8ToString(json)); });
EM_JS(void, web_timing, (double frames, double ms), { pelkinPage.timing(frames, ms); });
EM_JS(void, web_game_ended, (), { pelkinPage.gameEnded(); });

namespace {

std::string takeString(int which) {
    char* p = web_take_string(which);
    std::string s = p ? p : "";
    free(p);
    return s;
}

// A live step never runs more than this many frames late: after a stall
// (a busy machine, a debugger) the game goes on from now rather than
// racing through the frames it missed.
constexpr double kMaxLateMs = 200;
// A replay run gives the page back its turn after this much work.
constexpr double kReplaySliceMs = 40;

struct WebRun {
    bool replayMode = false;
    std::unique_ptr<Media> media;
    std::unique_ptr<WebKit> kit;
    std::unique_ptr<Game> game;
    bool ended = false;
    int64_t frame = 0;
    // Live play.
    double nextDue = 0;
    // A replay run.
    Replay replay;
    std::string replayPath;
    int64_t target = 0;
    ReplayCursor cursor;
    double stepMs = 0;
    std::string traceText;
};

// The page's seed=, read by the desktop program's rule for --seed (a whole
// number from 0, up to 18 characters); -1 when none is given, -2 when it is
// not such a number.
int64_t askedSeed() {
    const std::string text = takeString(3);
    if (text.empty()) return -1;
    int64_t n = 0;
    return parseInt64(text, n) && n >= 0 ? n : -2;
}

uint64_t seedFor(const Replay* replay) {
    const int64_t asked = askedSeed();
    if (asked >= 0) return static_cast<uint64_t>(asked);
    if (replay && replay->hasSeed) return replay->seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007ULL;
}

// The sounds the page lists, each known by its length as the desktop
// build measured it ("PATH MS" a line): the game has them from the start,
// their files come after the first picture. At most 64, each path at most
// 64 characters, a length from 0 to a day.
void expectPageSounds(SoundBank& bank) {
    std::istringstream lines(takeString(4));
    std::string path;
    int64_t ms = 0;
    for (int32_t count = 0; count < 64 && lines >> path >> ms; ++count)
        if (path.size() <= 64 && ms >= 0 && ms <= 86400000) bank.expect(path, static_cast<int32_t>(ms));
}

bool startRun(WebRun& r, uint64_t seed) {
    r.kit.reset();   // before the sounds it plays from
    r.media = std::make_unique<Media>();
    expectPageSounds(r.media->sounds);
    // The texts in the language the page chose from the browser's languages
    // (its message file came with the pictures); a damaged one: English.
    if (std::string error; !useLanguage(r.media->canvas, chooseLanguage(takeString(5), ""), error))
        web_message(("pelkin: " + error).c_str());
    r.kit = std::make_unique<WebKit>(r.replayMode);
    r.game = std::make_unique<Game>(newGame(seed));
    r.frame = 0;
    r.ended = false;
    r.nextDue = emscripten_get_now();
    return startGame(*r.game, *r.kit, *r.media);
}

void endLive(WebRun& r) {
    r.ended = true;
    r.kit->end();
    web_game_ended();
}

void liveTick(WebRun& r) {
    if (r.ended) return;
    WebKit& kit = *r.kit;
    const double now = emscripten_get_now();
    if (web_page_hidden() != 0) {   // paused while the tab is hidden
        r.nextDue = now;
        return;
    }
    if (kit.keyWaitPending()) {
        if (!kit.keyWaitOver()) return;
        // The hint window's picture shows once its key has come; the next
        // frame starts now.
        kit.showPicture();
        r.nextDue = now;
    }
    if (now - r.nextDue > kMaxLateMs) r.nextDue = now;
    while (now >= r.nextDue) {
        // The frame's input, read once: the game sees nothing else of the
        // keyboard and the pad.
        const KeySet keys = kit.sampleDevices().keys;
        if (keys.down[kKeyEscape]) return endLive(r);
        const FrameOutput out = runFrame(*r.game, kit, *r.media, frameInputOf(keys));
        ++r.frame;
        if (out.quit) return endLive(r);
        r.nextDue += out.budgetMs;
        if (kit.keyWaitPending()) return;   // its picture waits for the key
    }
    kit.showPicture();
}

void replayTick(WebRun& r) {
    if (r.ended) return;
    WebKit& kit = *r.kit;
    const double sliceStart = emscripten_get_now();
    std::vector<std::string> sounds;
    KeySet keys;
    while (r.frame < r.target) {
        keys = r.cursor.next();
        if (kit.pumpEvents() || keys.down[kKeyEscape]) {
            // The game ended (the ending's 1 key, or Escape) before the frame
            // asked for: as the desktop game, no state is written.
            r.ended = true;
            const std::string line = "pelkin: the replay '" + r.replayPath + "' ends the game after frame " +
                                     std::to_string(r.frame) + ", before frame " + std::to_string(r.target);
            web_fail(line.c_str());
            return;
        }
        const double t0 = emscripten_get_now();
        runFrame(*r.game, kit, *r.media, frameInputOf(keys));
        r.stepMs += emscripten_get_now() - t0;
        ++r.frame;
        sounds.clear();
        for (int32_t h : r.media->started) sounds.push_back(r.media->sounds.name(h));
        if (r.frame == r.target) {
            r.ended = true;
            kit.showPicture();
            web_timing(static_cast<double>(r.frame), r.stepMs);
            web_replay_done(dumpJson(*r.game, r.frame, sounds).c_str());
            return;
        }
        if (emscripten_get_now() - sliceStart > kReplaySliceMs) break;
    }
}

void tick(void* arg) {
    WebRun& r = *static_cast<WebRun*>(arg);
    if (r.replayMode) replayTick(r);
    else liveTick(r);
}

}  // namespace

extern "C" {

// The page's Play again, after the game has ended.
EMSCRIPTEN_KEEPALIVE void pelkin_play_again(void* run) {
    WebRun& r = *static_cast<WebRun*>(run);
    if (r.replayMode || !r.ended) return;
    if (!startRun(r, seedFor(nullptr))) web_fail("pelkin: the game cannot start again");
}

// The trace line of the state now (the same JSON as --trace writes).
EMSCRIPTEN_KEEPALIVE const char* pelkin_trace(void* run) {
    WebRun& r = *static_cast<WebRun*>(run);
    r.traceText = r.game ? traceJson(*r.game, r.frame, {}) : "";
    return r.traceText.c_str();
}

}  // extern "C"

int main() {
    // Lives as long as the page: the loop below outlives main.
    auto* run = new WebRun;
    run->replayMode = web_replay_mode() != 0;
    web_set_run(run);
    const std::string setupError = takeString(0);
    if (!setupError.empty()) {
        web_fail(setupError.c_str());
        return 1;
    }
    if (askedSeed() == -2) {
        // A replay keeps to its seed or not at all; live play names the
        // value and plays on with a seed of its own.
        // (A long value is named by its first 40 characters.)
        const std::string line = "pelkin: the page's seed=" + takeString(3).substr(0, 40) + " is not a whole number from 0";
        if (run->replayMode) {
            web_fail(line.c_str());
            return 1;
        }
        web_message((line + " (ignored)").c_str());
    }
    uint64_t seed;
    if (run->replayMode) {
        run->replayPath = takeString(2);
        std::string error;
        if (!parseReplay(takeString(1), run->replayPath, run->replay, error)) {
            web_fail(("pelkin: " + error).c_str());
            return 1;
        }
        const int32_t frames = web_frames();
        run->target = frames > 0 ? frames : run->replay.totalFrames();
        if (run->target <= 0) {
            web_fail(("pelkin: the replay '" + run->replayPath + "' has no frames").c_str());
            return 1;
        }
        run->cursor = ReplayCursor(run->replay.runs);
        seed = seedFor(&run->replay);
    } else {
        seed = seedFor(nullptr);
    }
    if (!startRun(*run, seed)) {
        web_fail("pelkin: the game cannot start in this page");
        return 1;
    }
    emscripten_set_main_loop_arg(tick, run, 0, 0);
    return 0;
}
