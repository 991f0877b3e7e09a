/*
 * Ties the link's on or off state to the setting and the command-line address, and after each step
 * passes the link's notice and any new connection to the timer before the timer's own step.
 */
#include "program/timer_feed.h"

#include "program/notices.h"

void TimerFeed::configure(const std::string& address) {
    forced_ = !address.empty() && parseTimerAddress(address, host_, port_);
}

void TimerFeed::want(bool on) {
    on = on || forced_;
    if (on == link_.running()) return;
    if (!on) {
        link_.stop(0);
        return;
    }
    link_.start(host_, port_);
    timer_.reconnected();   // a run already going starts on the timer now
}

void TimerFeed::afterStep(const Game& g, const FrameOutput& out, bool counts, Notices& notices) {
    notices.add(link_.takeNotice());
    if (link_.takeConnected()) timer_.reconnected();
    timer_.afterStep(g, out, counts);
}

void TimerFeed::end(Notices& notices) {
    // Ending the timer first queues its last lines while the link still runs, so the flush can
    // still send them.
    timer_.end();
    link_.stop(kFlushAtEndMs);
    notices.add(link_.takeNotice());
}
