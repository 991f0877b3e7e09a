// Committed replays played frame by frame in this process, as the program's
// loop plays them: the trace is the program's own, frame for frame; and the
// same frames stepped without drawing a single picture leave the very same
// trace and state, so drawing changes nothing of the game in real play.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/backends.h"
#include "platform/kit.h"
#include "program/media.h"
#include "program/driver.h"
#include "program/frame.h"
#include "tests/support/asset_folder.h"
#include "tests/support/files.h"

namespace {

std::string replayPath(const std::string& name) {
    return std::string(PELKIN_SOURCE_DIR) + "/tests/replays/" + name + ".replay";
}

enum class Loop { RunFrame, StepWithoutDrawing };

struct Played {
    std::vector<std::string> trace;
    std::string dump;   // the whole state after the last frame
};

// The replay's frames, each with its keys as the frame's input.
Played playInProcess(const std::string& name, Loop loop) {
    Played out;
    Replay replay;
    std::string error;
    const std::string text = faults::readFile(replayPath(name));
    if (!parseReplay(text, name, replay, error)) {
        ADD_FAILURE() << error;
        return out;
    }
    auto media = std::make_unique<Media>();
    std::unique_ptr<Kit> kit = makeHeadlessKit();
    auto gp = std::make_unique<Game>(newGame(1));   // the seed the tests play the replays with
    Game& g = *gp;
    {
        WorkingDirectory wd(faults::realAssets());
        if (!startGame(g, *kit, *media)) {
            ADD_FAILURE() << "the headless kit did not start";
            return out;
        }
    }
    int64_t frame = 0;
    for (const ReplayRun& run : replay.runs) {
        for (int32_t n = 0; n < run.frames; ++n) {
            if (kit->pumpEvents()) break;
            if (run.keys.holds(kKeyEscape)) break;
            const FrameInput in = frameInputOf(run.keys.keySet());
            if (loop == Loop::RunFrame) {
                runFrame(g, *kit, *media, in);
            } else {
                const FrameOutput o = stepGame(g, in);
                media->started.clear();
                serveSounds(*kit, o, media->started);
                if (o.quit) kit->end();
                if (o.waitForKey) kit->waitForKey();
                kit->waitMilliseconds(o.budgetMs);   // the clock as a drawn frame leaves it
            }
            ++frame;
            std::vector<std::string> sounds;
            for (int32_t h : media->started) sounds.push_back(media->sounds.name(h));
            out.trace.push_back(traceJson(g, frame, sounds));
        }
    }
    out.dump = dumpJson(g, frame, {});
    return out;
}

// The trace the program itself writes for the replay.
std::vector<std::string> traceOfTheProgram(const std::string& name) {
    TempDir dir;
    std::vector<std::string> args = {"pelkin", "--headless", "--seed",  "1",
                                     "--replay", replayPath(name), "--trace", dir.file("t.jsonl")};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    {
        WorkingDirectory wd(faults::realAssets());
        EXPECT_EQ(runProgram(static_cast<int>(argv.size()), argv.data()), 0);
    }
    return faults::lines(faults::readFile(dir.file("t.jsonl")));
}

void expectSameTrace(const std::vector<std::string>& a, const std::vector<std::string>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << what << ", frame " << i + 1;
}

}  // namespace

// The hint window with its key wait, an area change and back, a death.
TEST(ReplayFrames, TheProgramsTraceFrameForFrameAndDrawingChangesNothing) {
    for (const char* name : {"1-3-hint-block", "1-3-bonus", "1-1-death"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> program = traceOfTheProgram(name);
        ASSERT_GT(program.size(), 100u);
        const Played drawn = playInProcess(name, Loop::RunFrame);
        expectSameTrace(drawn.trace, program, "runFrame against the program");
        const Played undrawn = playInProcess(name, Loop::StepWithoutDrawing);
        expectSameTrace(undrawn.trace, drawn.trace, "stepped without drawing");
        EXPECT_EQ(undrawn.dump, drawn.dump);
    }
}
