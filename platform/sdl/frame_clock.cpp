#include "platform/sdl/frame_clock.h"

#include <time.h>

#include <cerrno>

namespace {

constexpr int64_t kMillisecond = 1000000;

}  // namespace

int64_t FrameClock::systemNanoseconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

void FrameClock::sleepUntil(int64_t instant) {
    // An absolute sleep: the wake-up does not drift by the time it took to
    // ask for it, and a signal only makes it sleep again.
    timespec t;
    t.tv_sec = static_cast<time_t>(instant / 1000000000);
    t.tv_nsec = static_cast<long>(instant % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

int64_t FrameClock::milliseconds() {
    lastReading_ = elapsed(systemNanoseconds()) / kMillisecond;
    return lastReading_;
}

int64_t FrameClock::instantAfter(int32_t ms) const {
    const int64_t now = systemNanoseconds();
    const int64_t current = elapsed(now) / kMillisecond;
    // The frame read the clock just before its wait; the millisecond may
    // have turned since, which must not make the wait longer.
    const int64_t base = lastReading_ >= 0 && current - lastReading_ <= 1 && current >= lastReading_ ? lastReading_
                                                                                                     : current;
    return origin_ + pausedTotal_ + (base + ms) * kMillisecond;
}

void FrameClock::pause() {
    if (paused_) return;
    pausedSince_ = systemNanoseconds();
    paused_ = true;
}

void FrameClock::resume() {
    if (!paused_) return;
    pausedTotal_ += systemNanoseconds() - pausedSince_;
    paused_ = false;
}
