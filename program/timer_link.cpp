/*
 * Parses a timer address and runs a thread of its own that connects to it, trying each address the
 * host resolves to, and pumps queued lines over a nonblocking socket. The owner's thread calls
 * start, send, the take functions and stop; the link's thread runs run, which alternates
 * connectOnce and pump and waits longer between failed tries. The queue, the flags and the notice
 * are shared by both threads and touched only under mutex_, and wake_ rouses the link's thread
 * when a line is queued or stopping begins. stop joins the thread, so the destructor returns only
 * after any socket has been closed.
 */
#include "program/timer_link.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/text_fields.h"

namespace {

constexpr int32_t kConnectGiveUpMs = 3000;   // a try that has had no answer by then has failed
constexpr int32_t kSliceMs = 50;             // how often a waiting thread looks whether to stop

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string where(const std::string& host, int32_t port) {
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

bool parseTimerAddress(const std::string& text, std::string& host, int32_t& port) {
    std::string h, p;
    // A bracketed host must be followed by ':' and the port, e.g. "[::1]:16834" gives close 4,
    // host "::1" and port text "16834".
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
        h = text.substr(1, close - 1), p = text.substr(close + 2);
    } else {
        // The last colon splits the text, e.g. "localhost:80" gives "localhost" and "80"; "::1:80"
        // leaves a colon in the host and is refused.
        const size_t colon = text.rfind(':');
        if (colon == std::string::npos) return false;
        h = text.substr(0, colon), p = text.substr(colon + 1);
        if (h.find(':') != std::string::npos) return false;   // an IPv6 address goes in brackets
    }
    if (h.empty() || h.size() > 253) return false;
    for (char c : h)
        if (static_cast<unsigned char>(c) <= ' ' || c == '[' || c == ']') return false;
    int64_t n = 0;
    // Signs are refused here before parseInteger sees the text, so "+80" or "-1" never count as a
    // port.
    if (p.empty() || p[0] == '-' || p[0] == '+' || !parseInteger(p, 1, 65535, n)) return false;
    host = h, port = static_cast<int32_t>(n);
    return true;
}

void TimerLink::start(const std::string& host, int32_t port) {
    // A second start while the thread exists keeps the first address and the queue as they are.
    if (thread_.joinable()) return;
    host_ = host, port_ = port;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.clear();
        // The flags are reset before the new thread exists, so it never sees a previous run's stop
        // or failure.
        stopping_ = connected_ = everFailed_ = toldFailure_ = newConnection_ = false;
        notice_.clear();
    }
    thread_ = std::thread([this] { run(); });
}

void TimerLink::stop(int32_t flushMs) {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // A negative wait counts as 0, so the queue may go out only while the clock has not yet
        // reached the moment stop was called.
        flushUntilMs_ = nowMs() + std::max(0, flushMs);
    }
    // Rouses a thread waiting in waitFor or in pump's wait so that stopping takes effect at once.
    wake_.notify_all();
    thread_.join();
}

void TimerLink::send(const std::string& line) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Before the first try has ended everFailed_ is still false, so lines wait in the queue;
        // after a failure they are dropped until a connection is made.
        if (!thread_.joinable() || stopping_ || (everFailed_ && !connected_)) return;
        // With more than kMostQueued lines the oldest go first, so the 513th line pushes out the
        // first.
        queue_.push_back(line);
        while (queue_.size() > kMostQueued) queue_.pop_front();
    }
    wake_.notify_all();
}

bool TimerLink::takeConnected() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Read and cleared together, so each reconnection is reported once.
    const bool was = newConnection_;
    newConnection_ = false;
    return was;
}

std::string TimerLink::takeNotice() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    // The swap leaves notice_ empty, so the same line is never handed out twice.
    out.swap(notice_);
    return out;
}

bool TimerLink::connected() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connected_;
}

bool TimerLink::waitFor(int32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate ends the wait early on stopping and carries it through spurious wakeups.
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
    return !stopping_;
}

// One try at every address the host has; the socket, or -1 with `why`.
int TimerLink::connectOnce(std::string& why) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // A name that does not resolve ends the try with the resolver's own message.
    if (int e = getaddrinfo(host_.c_str(), std::to_string(port_).c_str(), &hints, &found); e != 0) {
        why = gai_strerror(e);
        return -1;
    }
    int fd = -1;
    // Stays as the reason only when the resolver gave an empty list.
    why = "no address";
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        // Nonblocking, so connect returns EINPROGRESS at once and the wait below can look for
        // stopping.
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            why = std::strerror(errno);
            continue;
        }
        int error = connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            // Wait for the answer in short slices, so that stopping is quick.
            const int64_t giveUp = nowMs() + kConnectGiveUpMs;
            // Remains the error when kConnectGiveUpMs passes with no answer.
            error = ETIMEDOUT;
            while (nowMs() < giveUp) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    // While stopping, the connect still gets until the end of the flush window, so
                    // a stop with a flush can send a run's lines over a connection still being
                    // made.
                    if (stopping_ && nowMs() >= flushUntilMs_) break;
                }
                pollfd p{fd, POLLOUT, 0};
                // A result of 0 or less (no answer within kSliceMs) goes round the loop again.
                if (poll(&p, 1, kSliceMs) <= 0) continue;
                socklen_t size = sizeof error;
                // SO_ERROR holds the outcome of the connect; 0 means it succeeded.
                if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
                break;
            }
        }
        if (error != 0) {
            why = std::strerror(error);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        // Nagle's delay is turned off so a short command is not held back waiting for more bytes.
        const int on = 1;   // each line goes out as it is queued
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return fd;
}

// Sends the queue as it fills, until the connection is lost (false) or the
// link stops (true). The server's answers are read and let go.
bool TimerLink::pump(int fd) {
    // Holds the bytes taken from the queue but not yet sent, including the rest of a partial send.
    std::string out;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Waits up to 100 ms only when nothing is pending, and a stop with nothing pending
            // returns without waiting.
            if (out.empty() && queue_.empty()) {
                if (stopping_) return true;
                wake_.wait_for(lock, std::chrono::milliseconds(kSliceMs * 2));
            }
            for (; !queue_.empty(); queue_.pop_front()) out += queue_.front() + "\r\n";
            // While stopping, pending bytes still go until flushUntilMs_; e.g. stop(500) gives a
            // slow server half a second, then the rest is dropped.
            if (stopping_ && (out.empty() || nowMs() >= flushUntilMs_)) return true;
        }
        // POLLIN is always asked for, so a server that closes is noticed even when nothing is
        // being sent.
        pollfd p{fd, static_cast<short>(POLLIN | (out.empty() ? 0 : POLLOUT)), 0};
        // With nothing to send the poll does not wait, so the loop returns to the queue's wait
        // instead.
        if (poll(&p, 1, out.empty() ? 0 : kSliceMs) < 0 && errno != EINTR) return false;
        if (p.revents & (POLLERR | POLLNVAL)) return false;
        if (p.revents & (POLLIN | POLLHUP)) {
            char answer[512];
            // The answers are read only to empty the socket; a read of 0 bytes means the server
            // closed.
            const ssize_t n = recv(fd, answer, sizeof answer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
        }
        if ((p.revents & POLLOUT) && !out.empty()) {
            const ssize_t n = ::send(fd, out.data(), out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            // A partial send erases just the bytes that went, and the rest is tried on the next
            // turn.
            if (n > 0) out.erase(0, static_cast<size_t>(n));
            else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        }
    }
}

// No connection now: what is queued goes, and so do the lines sent until
// the next connection.
void TimerLink::lost(const std::string& notice) {
    std::lock_guard<std::mutex> lock(mutex_);
    connected_ = false;
    everFailed_ = true;
    queue_.clear();
    // An empty notice keeps any line not yet taken rather than clearing it.
    if (!notice.empty()) notice_ = notice;
}

void TimerLink::run() {
    int32_t retryMs = kFirstRetryMs;
    while (true) {
        std::string why;
        const int fd = connectOnce(why);
        if (fd < 0) {
            bool tell = false, stopping = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Only the first failure since start is told; toldFailure_ stays set for the later
                // tries.
                tell = !toldFailure_;
                toldFailure_ = true;
                stopping = stopping_;
            }
            // Told even as the link stops: a short run must still say it.
            lost(tell ? "no speedrun timer at " + where(host_, port_) + " (" + why +
                            "); the game plays on and tries again quietly"
                      : "");
            // A failure while stopping ends the thread without waiting for another try.
            if (stopping || !waitFor(retryMs)) return;
            // The waits go 500, 1000, 2000, 4000 and 8000 ms, then stay at 8000.
            retryMs = std::min(retryMs * 2, kLastRetryMs);
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            connected_ = true;
            // True only when a failure came before, so the first connection of a run asks for no
            // resend.
            newConnection_ = everFailed_;
        }
        // After a working connection, the next loss waits only kFirstRetryMs again.
        retryMs = kFirstRetryMs;
        const bool stopped = pump(fd);
        close(fd);
        // Stopped by stop: the thread ends without a notice or a retry.
        if (stopped) {
            std::lock_guard<std::mutex> lock(mutex_);
            connected_ = false;
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            toldFailure_ = true;   // the retries after this loss are quiet
        }
        lost("the speedrun timer at " + where(host_, port_) + " closed the connection; the game tries again quietly");
        // A stop during this wait ends the thread; otherwise the loop tries to connect again.
        if (!waitFor(retryMs)) return;
    }
}
