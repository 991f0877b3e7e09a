// The player's speedrun timer, wired around the frames: the run's commands
// (program/speedrun_timer.h) go over a link to a timer's server component
// (program/timer_link.h) when the settings' "Speedrun timer" is on (to
// 127.0.0.1:16834) or --timer-server HOST:PORT names one for this run. The
// link's problems are one line each for the player; the game plays on the
// same with the timer or without it.
#pragma once
#include <cstdint>
#include <string>

#include "program/speedrun_timer.h"
#include "program/timer_link.h"

class Notices;
struct Game;
struct FrameOutput;

class TimerFeed {
public:
    static constexpr const char* kDefaultHost = "127.0.0.1";
    static constexpr int32_t kDefaultPort = 16834;
    static constexpr int32_t kFlushAtEndMs = 500;   // what is queued may still go as the program ends

    // --timer-server's address ("" for none: the setting decides).
    void configure(const std::string& address);
    // Connects, or lets the connection go, as the setting says; an address
    // on the command line keeps it on.
    void want(bool on);

    void begin(const Game& g) { timer_.begin(g); }
    // After each frame's step; `counts` is false while practising.
    void afterStep(const Game& g, const FrameOutput& out, bool counts, Notices& notices);
    void pauseChanged(bool paused) { timer_.pauseChanged(paused); }
    // The program ends: a run still going is given up, and what is queued
    // has a moment to go.
    void end(Notices& notices);

    bool on() const { return link_.running(); }
    const SpeedrunTimer& timer() const { return timer_; }

private:
    TimerLink link_;
    SpeedrunTimer timer_{[this](const std::string& line) { link_.send(line); }};
    std::string host_ = kDefaultHost;
    int32_t port_ = kDefaultPort;
    bool forced_ = false;   // --timer-server
};
