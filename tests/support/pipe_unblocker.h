// A safety net for a test of a named pipe in place of a file: should the code
// under test wait on the pipe for a writer, this opens the pipe's other end
// after a long while so that the wait ends and the test fails on its own
// assertions instead of hanging the suite. It times nothing.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class PipeUnblocker {
public:
    explicit PipeUnblocker(std::string pipe) : pipe_(std::move(pipe)), thread_([this] { watch(); }) {}
    ~PipeUnblocker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool hadToUnblock() const { return unblocked_; }
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done_) {
            if (wake_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) return;
            // Both ends, so that this never waits itself; a reader waiting
            // on the pipe gets going, and reads nothing.
            const int fd = open(pipe_.c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) close(fd);
            unblocked_ = true;
        }
    }
    std::string pipe_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> unblocked_{false};
    std::thread thread_;
};
