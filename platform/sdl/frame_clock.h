// The window's clock: the game's milliseconds, counted on the system's
// monotonic clock with the time spent paused taken off, and the instants its
// waits end at. A frame reads the clock as it starts and again before its
// wait; the wait then ends on the very millisecond the frame's budget runs
// out (frame start + budget), not up to a millisecond later as a wait of
// "budget - elapsed" from some instant inside the current millisecond would,
// so frames follow each other exactly one budget apart.
#pragma once
#include <cstdint>

class FrameClock {
public:
    FrameClock() : origin_(systemNanoseconds()) {}

    // The system's monotonic clock, in nanoseconds.
    static int64_t systemNanoseconds();
    // Sleeps until the system's monotonic clock reaches `instant` (at once
    // when it has).
    static void sleepUntil(int64_t instant);

    // The game's milliseconds now (standing still while paused).
    int64_t milliseconds();
    // The system instant at which the game's clock reaches `ms` milliseconds
    // after its last reading (after the millisecond it is in now, when that
    // reading is older than a millisecond).
    int64_t instantAfter(int32_t ms) const;

    void pause();
    void resume();
    bool paused() const { return paused_; }

private:
    int64_t elapsed(int64_t now) const { return (paused_ ? pausedSince_ : now) - origin_ - pausedTotal_; }

    int64_t origin_;
    int64_t pausedTotal_ = 0;    // nanoseconds spent paused, off the clock
    int64_t pausedSince_ = 0;
    bool paused_ = false;
    int64_t lastReading_ = -1;   // in milliseconds
};
