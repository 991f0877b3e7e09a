// The crash report: if the program ever dies of a fatal signal, one line on
// standard error names the signal and the frame, and the run so far is left
// as a replay beside the screenshots, so the player can send it and we can
// play the crash again. The replay holds the keys of the frame the crash
// happened in: played, it runs that frame too. The file is new and the
// player's own (0600, made only where no file or link is, so a planted link
// is never followed), named pelkin-crash-<time>-<process>.replay.
#pragma once
#include <cstdint>
#include <string>

#include "platform/keys.h"

// The run so far, kept as replay text that grows as the frames go by; the
// signal handler writes out what is here. One recorder is installed at a
// time (a signal handler can only reach it through the process).
class CrashRecorder {
public:
    CrashRecorder() = default;
    CrashRecorder(const CrashRecorder&) = delete;
    CrashRecorder& operator=(const CrashRecorder&) = delete;
    ~CrashRecorder();

    // Starts keeping the run (its seed) and installs the handlers for
    // SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT; the replay is written into
    // `folder`, made 0700 if it is not there (nothing is written when it is
    // empty).
    void install(uint64_t seed, const std::string& folder);
    // Before each frame runs: the keys it holds.
    void frameStarts(const KeySet& keys);
    // After it has run.
    void frameEnded();
    // The replay text of the run so far (what a crash would write).
    std::string text() const;
    // The file a crash would write ("" with no folder); a name already
    // taken gets "-2" up to "-9" before ".replay".
    std::string path() const;

private:
    std::string buffer_;      // the header, every finished run, then the current run's line
    size_t finished_ = 0;     // where the current run's line begins
    KeySet runKeys_;
    int64_t runFrames_ = 0;
    int64_t frames_ = 0;
    bool installed_ = false;
};

// Formats a whole number into `out` (for the signal handler, which cannot
// allocate); returns the number of characters.
int32_t formatDecimal(int64_t value, char* out);
