// The connection to a speedrun timer's server component: a plain TCP
// connection that takes one command a line, each ending in CR LF. All the
// network work happens on a thread of its own, so no frame ever waits for
// it: `send` only puts a line in a queue.
//
// The link connects as it starts, and again after the connection is lost or
// refused, waiting longer after each failure (half a second, doubling to
// eight). Until the first try has ended the lines wait in the queue (a run
// that starts at the first frame is not lost to a connection not yet made);
// after a failure, lines sent while there is no connection are dropped, and
// `takeConnected` tells the owner that the next connection wants the run's
// state again. The first failure, and the loss of a working connection, is
// one line for the player (`takeNotice`); the quiet retries after it say
// nothing.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// "HOST:PORT" ("[::1]:PORT" for an IPv6 address) into its parts; false for
// an empty host, a host with blanks or longer than 253 characters, or a port
// outside 1 to 65535.
bool parseTimerAddress(const std::string& text, std::string& host, int32_t& port);

class TimerLink {
public:
    static constexpr int32_t kFirstRetryMs = 500;
    static constexpr int32_t kLastRetryMs = 8000;
    static constexpr size_t kMostQueued = 512;   // lines kept for a slow server

    TimerLink() = default;
    TimerLink(const TimerLink&) = delete;
    TimerLink& operator=(const TimerLink&) = delete;
    ~TimerLink() { stop(0); }

    // Starts the thread; nothing when already started.
    void start(const std::string& host, int32_t port);
    // Sends what is queued, waiting at most `flushMs` for it to go (0 for
    // not at all), then closes the connection and ends the thread.
    void stop(int32_t flushMs);
    bool running() const { return thread_.joinable(); }

    // Queues one command; the link adds the CR LF.
    void send(const std::string& line);

    // Once after each connection made after a failure (when lines may have
    // been dropped).
    bool takeConnected();
    // The line to tell the player, once; "" for none.
    std::string takeNotice();
    bool connected() const;

private:
    void run();
    int connectOnce(std::string& why);
    bool pump(int fd);
    void lost(const std::string& notice);
    bool waitFor(int32_t ms);   // false when stopping

    std::string host_;
    int32_t port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    bool connected_ = false;
    bool everFailed_ = false;    // lines are dropped while not connected
    bool toldFailure_ = false;   // the one line about it is out
    bool newConnection_ = false;
    std::string notice_;
    int64_t flushUntilMs_ = 0;   // while stopping: how long the queue may still go out
};
