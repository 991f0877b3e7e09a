// The run as a speedrun timer sees it, told in the commands of a timer's
// server component (program/timer_link.h carries them):
//
//   initgametime, starttimer    at the run's first frame
//   split                       at each stage's end, and at the ending
//   reset                       when play goes back to the title before the
//                               ending (F1), the program ends mid-run, or a
//                               new run starts after a finished one
//   setgametime H:MM:SS.ff      the game time, every few frames and before
//                               each split and pause
//   pausegametime,              around the window's pause and the hint
//   unpausegametime             window's wait for a key
//
// The game time is counted in the game's frames, 30 to a second of game
// time whatever the speed they are shown at, so it never counts the
// start-up, a pause or the wait for a key. A run's frames and its stages'
// are the ones the record counts (program/session.h): a stage runs from its
// intro to the frame the next stage's intro begins.
//
// What counts as a run: play started from the title, at any stage, or by
// --stage at the program's first frame. The random stage and practice are
// no runs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct Game;
struct FrameOutput;

// What a frame did to the run.
struct RunEvents {
    bool started = false;     // this frame is the run's first
    bool stageEnded = false;  // this frame begins the next stage
    bool finished = false;    // this frame begins the ending
    bool abandoned = false;   // back on the title before the ending
};

// Finds a run's moments in the game's state, frame by frame.
class RunWatch {
public:
    // Before the first frame: a game at a stage's intro (--stage) starts its
    // run with that frame.
    void begin(const Game& g);
    // After each frame's step; `counts` is false while practising.
    RunEvents observe(const Game& g, bool counts);
    bool running() const { return running_; }

private:
    int32_t lastMode_ = -1;
    int32_t stage_ = -1;
    bool startPending_ = false;
    bool running_ = false;
};

// "H:MM:SS.ff" of a number of frames (hundredths cut, not rounded).
std::string gameTimeText(int64_t frames);

class SpeedrunTimer {
public:
    static constexpr int32_t kFramesPerSecond = 30;
    static constexpr int32_t kTimeEveryFrames = 10;   // setgametime between the moments

    using Sink = std::function<void(const std::string&)>;
    explicit SpeedrunTimer(Sink sink) : sink_(std::move(sink)) {}

    void begin(const Game& g) { watch_.begin(g); }
    void afterStep(const Game& g, const FrameOutput& out, bool counts);
    // The window's pause began (true) or ended (false).
    void pauseChanged(bool paused);
    // A new connection to the timer: the run so far, started again there.
    void reconnected();
    // The program ends: a run still going is given up.
    void end();

    bool running() const { return watch_.running(); }
    int64_t frames() const { return frames_; }

private:
    void send(const std::string& line) { sink_(line); }
    void sendTime() { send("setgametime " + gameTimeText(frames_)); }

    Sink sink_;
    RunWatch watch_;
    int64_t frames_ = 0;        // the run's frames so far
    bool paused_ = false;       // the window's pause
    bool keyWait_ = false;      // the last frame waited for a key
    bool finished_ = false;     // a finished run stands on the timer until a reset
};
