/*
 * Turns the game's mode and stage, frame by frame, into timer commands. RunWatch compares each
 * frame's mode with the last to find a run's start, a stage change, the finish or an abandoned
 * run. SpeedrunTimer::afterStep acts on those events in order (reset, split, start), then counts
 * the frame and handles the wait for a key. The window's pause and the key wait both hold the game
 * time.
 */
#include "program/speedrun_timer.h"

#include <cstdio>

#include "game/game.h"
#include "game/kinds.h"
#include "game/stage/catalogue.h"
#include "game/step.h"

void RunWatch::begin(const Game& g) {
    lastMode_ = g.gameMode;
    // A game already at an intro (--stage) starts its run on the first frame observed.
    startPending_ = g.gameMode == kModeIntro;
}

RunEvents RunWatch::observe(const Game& g, bool counts) {
    RunEvents ev;
    const int32_t mode = g.gameMode;
    const bool start = startPending_ || (lastMode_ == kModeTitle && mode == kModeIntro);
    lastMode_ = mode;
    startPending_ = false;
    if (start) {
        // The random stage, or play that doesn't count, starts no run.
        running_ = counts && g.randomStageMode == 0;
        stage_ = catalogueStageIndex(g.stageWorld, g.stageLevel);
        ev.started = running_;
        return ev;
    }
    if (!running_) return ev;
    if (mode == kModeTitle || mode == kModeEnding) {
        // F1 (or the title however reached) gives the run up; the ending
        // finishes it.
        running_ = false;
        (mode == kModeEnding ? ev.finished : ev.abandoned) = true;
        return ev;
    }
    const int32_t stage = catalogueStageIndex(g.stageWorld, g.stageLevel);
    // A stage index unlike the last means the next stage's intro has begun.
    if (stage != stage_) {
        stage_ = stage;
        ev.stageEnded = true;
    }
    return ev;
}

std::string gameTimeText(int64_t frames) {
    // Hundredths are cut: 45 frames gives 150, "0:00:01.50"; 1 frame gives 3; zero or less gives
    // "0:00:00.00".
    const int64_t cs = frames > 0 ? frames * 100 / SpeedrunTimer::kFramesPerSecond : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%02lld", static_cast<long long>(cs / 360000),
                  static_cast<long long>(cs / 6000 % 60), static_cast<long long>(cs / 100 % 60),
                  static_cast<long long>(cs % 100));
    return text;
}

void SpeedrunTimer::afterStep(const Game& g, const FrameOutput& out, bool counts) {
    if (keyWait_) {
        // The last frame's wait for a key is over.
        keyWait_ = false;
        // A window pause still holds the time.
        if (running() && !paused_) send("unpausegametime");
    }
    const RunEvents ev = watch_.observe(g, counts);
    if (ev.abandoned) send("reset");
    if (ev.stageEnded || ev.finished) {
        // The frames before this one are the stage's.
        sendTime();
        send("split");
    }
    if (ev.started) {
        if (finished_) send("reset");   // the finished run goes into the timer's history
        frames_ = 0;
        send("initgametime");
        send("starttimer");
    }
    // Only a start, an abandoned run or a finish changes whether a finished run stands.
    if (ev.started || ev.abandoned || ev.finished) finished_ = ev.finished;
    if (!running()) return;
    // The run's first frame counts as 1; the ending's frame is not counted, since running has
    // stopped.
    frames_ += 1;
    if (frames_ % kTimeEveryFrames == 0) sendTime();
    if (out.waitForKey) {
        sendTime();
        send("pausegametime");
        keyWait_ = true;
    }
}

void SpeedrunTimer::pauseChanged(bool paused) {
    if (paused == paused_) return;
    // Kept even outside a run, so a key wait's end does not lift a window pause.
    paused_ = paused;
    if (!running()) return;
    if (paused) sendTime();
    send(paused ? "pausegametime" : "unpausegametime");
}

void SpeedrunTimer::reconnected() {
    if (!running()) return;
    send("initgametime");
    send("starttimer");
    sendTime();
    // Either hold is sent again.
    if (paused_ || keyWait_) send("pausegametime");
}

void SpeedrunTimer::end() {
    if (running()) send("reset");
}
