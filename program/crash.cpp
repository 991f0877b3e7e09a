#include "program/crash.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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
std::atomic<bool> gInFrame{false};
char gBase[4000];      // the folder and the name up to ".replay"
char gFolder[4096];
char gPath[4096];
char gTempPath[4096];
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w, n -= static_cast<size_t>(w);
    }
    return true;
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

// `gBase`, the suffix ("-2".. for `copy` > 1) and `ending` into `out`.
void nameInto(char* out, int32_t copy, const char* ending) {
    size_t n = std::strlen(gBase);
    std::memcpy(out, gBase, n);
    if (copy > 1) {
        out[n++] = '-';
        n += static_cast<size_t>(formatDecimal(copy, out + n));
    }
    std::memcpy(out + n, ending, std::strlen(ending) + 1);
}

// The replay into a new file of the player's own; the path it is in, or
// null. Written under a ".part" name and then linked to its own, so that a
// second crash never leaves half a file under the real name; where the
// folder takes no links, the .part file is the replay.
const char* saveReplay(const char* text, size_t length) {
    // The data folder may not be made yet: make each folder of the path.
    for (char* p = gFolder + 1; *p; ++p)
        if (*p == '/') {
            *p = 0;
            mkdir(gFolder, 0700);
            *p = '/';
        }
    mkdir(gFolder, 0700);
    for (int32_t copy = 1; copy <= 9; ++copy) {
        nameInto(gTempPath, copy, ".replay.part");
        const int fd = open(gTempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        const bool written = writeAll(fd, text, length);
        fsync(fd);
        close(fd);
        if (!written) return nullptr;
        nameInto(gPath, copy, ".replay");
        // link() makes the name only where nothing is, as the open did.
        if (link(gTempPath, gPath) == 0) {
            unlink(gTempPath);
            return gPath;
        }
        return gTempPath;
    }
    return nullptr;
}

// Only async-signal-safe calls from here on: open, write, fsync, link.
void onCrash(int sig) {
    const char* text = gText.load();
    const size_t length = gLength.load();
    const bool inFrame = gInFrame.load();
    char number[24];
    const int32_t digits = formatDecimal(gFrames.load(), number);
    number[digits] = 0;
    const char* saved = gBase[0] && text ? saveReplay(text, length) : nullptr;
    writeText(2, "pelkin: crashed with ");
    writeText(2, signalName(sig));
    writeText(2, inFrame ? " in frame " : " after frame ");
    writeText(2, number);
    if (saved) {
        writeText(2, "; the run so far is in ");
        writeText(2, saved);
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
    gBase[0] = gFolder[0] = gPath[0] = gTempPath[0] = 0;
    if (!folder.empty()) {
        const std::string base = folder + "/pelkin-crash-" + std::to_string(static_cast<long long>(std::time(nullptr))) +
                                 "-" + std::to_string(static_cast<long long>(getpid()));
        if (base.size() < sizeof gBase) {
            std::memcpy(gBase, base.c_str(), base.size() + 1);
            std::memcpy(gFolder, folder.c_str(), folder.size() + 1);
        }
    }
    gLength.store(buffer_.size());
    gFrames.store(0);
    gInFrame.store(false);
    gText.store(buffer_.c_str());
    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int sig : kSignals) sigaction(sig, &action, nullptr);
    installed_ = true;
}

void CrashRecorder::frameStarts(const KeySet& held) {
    // Only the keys a replay names are kept: a line per change of those.
    const KeySet keys = ReplayKeys(held).keySet();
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
    gInFrame.store(true);
    gText.store(buffer_.c_str());
}

void CrashRecorder::frameEnded() { gInFrame.store(false); }

std::string CrashRecorder::text() const { return buffer_; }

std::string CrashRecorder::path() const {
    if (!gBase[0]) return "";
    char out[4096 + 16];
    nameInto(out, 1, ".replay");
    return out;
}
