#include "program/crash.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>

#include "program/replay.h"

namespace {

// What the handler reads. It can only reach the recorder through the
// process, so these are the program's one piece of global state; the frame
// loop publishes into them and nothing else reads them.
std::atomic<const char*> gText{nullptr};
std::atomic<size_t> gLength{0};
std::atomic<int64_t> gFrames{0};
char gPath[4096];
char gTempPath[4096];
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w <= 0) return;
        p += w, n -= static_cast<size_t>(w);
    }
}

void writeText(int fd, const char* s) { writeAll(fd, s, std::strlen(s)); }

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "a fatal signal";
    }
}

// Only async-signal-safe calls from here on: open, write, fsync, rename.
void onCrash(int sig) {
    const char* text = gText.load();
    const size_t length = gLength.load();
    char number[24];
    const int32_t digits = formatDecimal(gFrames.load(), number);
    number[digits] = 0;
    bool saved = false;
    if (gPath[0] && text) {
        // The data folder may not be made yet: make each folder of the path.
        for (char* p = gPath + 1; *p; ++p)
            if (*p == '/') {
                *p = 0;
                mkdir(gPath, 0755);
                *p = '/';
            }
        // Written beside, then renamed: a second crash never leaves half a file.
        const int fd = open(gTempPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            writeAll(fd, text, length);
            fsync(fd);
            close(fd);
            saved = rename(gTempPath, gPath) == 0;
        }
    }
    writeText(2, "pelkin: crashed with ");
    writeText(2, signalName(sig));
    writeText(2, " after frame ");
    writeText(2, number);
    if (saved) {
        writeText(2, "; the run so far is in ");
        writeText(2, gPath);
    }
    writeText(2, "\n");
    // The default action ends the process as the signal would have.
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

int32_t formatDecimal(int64_t value, char* out) {
    char tmp[24];
    int32_t n = 0;
    const bool negative = value < 0;
    uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    int32_t k = 0;
    if (negative) out[k++] = '-';
    while (n > 0) out[k++] = tmp[--n];
    return k;
}

CrashRecorder::~CrashRecorder() {
    if (!installed_) return;
    for (int sig : kSignals) signal(sig, SIG_DFL);
    gText.store(nullptr);
    gLength.store(0);
}

void CrashRecorder::install(uint64_t seed, const std::string& folder) {
    gText.store(nullptr);
    buffer_ = "pelkin-replay 1\nseed " + std::to_string(seed) +
              "\n# the run up to a crash\n# frames  keys held during them: names joined by '+', or '-' for none\n";
    buffer_.reserve(1 << 16);
    finished_ = buffer_.size();
    runFrames_ = 0;
    frames_ = 0;
    gPath[0] = gTempPath[0] = 0;
    if (!folder.empty()) {
        const std::string path =
            folder + "/pelkin-crash-" + std::to_string(static_cast<long long>(std::time(nullptr))) + ".replay";
        const std::string temp = path + ".part";
        if (temp.size() < sizeof gTempPath) {
            std::memcpy(gPath, path.c_str(), path.size() + 1);
            std::memcpy(gTempPath, temp.c_str(), temp.size() + 1);
        }
    }
    gLength.store(buffer_.size());
    gFrames.store(0);
    gText.store(buffer_.c_str());
    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int sig : kSignals) sigaction(sig, &action, nullptr);
    installed_ = true;
}

void CrashRecorder::frameDone(const KeySet& keys) {
    ++frames_;
    // A change of keys closes the current run: its line stays as it is.
    if (runFrames_ > 0 && !(keys == runKeys_)) finished_ = buffer_.size(), runFrames_ = 0;
    runKeys_ = keys;
    ++runFrames_;
    // The handler reads nothing while the text may move.
    gText.store(nullptr);
    buffer_.resize(finished_);
    buffer_ += std::to_string(runFrames_) + " " + keysToText(runKeys_) + "\n";
    gLength.store(buffer_.size());
    gFrames.store(frames_);
    gText.store(buffer_.c_str());
}

std::string CrashRecorder::text() const { return buffer_; }
