/*
 * Implements the frame observers. Some stream a line per frame to a text file (the trace and the
 * frame times), some write one file at a chosen frame (state dumps and screenshots), and the rest
 * are the crash keeper and the #expect checker. Each writer keeps its first failure, names it once
 * through sayOutputFailed, and then writes nothing more; failed() is what stops the loop. The
 * streaming factories return null when the file cannot be opened, so the caller learns of it
 * before the first frame.
 */
#include "program/frame_observers.h"

#include <time.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

#include "game/step.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "program/output_files.h"
#include "program/trace.h"

namespace {

// A text file written line by line as the frames go: any write that fails,
// and the close, are found out and named.
class TextFileWriter : public FrameObserver {
public:
    // The file is opened here, so a path that cannot be opened is named at once and the factory
    // sees failed() before any frame.
    TextFileWriter(const char* option, const std::string& path) : option_(option), path_(path), out(path) {
        if (!out) fail(std::strerror(errno));
    }
    void loopEnded(const Game&, int64_t, const std::vector<std::string>&) override {
        if (failed_) return;
        // Closing flushes the buffer, so a write error may only show after the close; nothing is
        // closed after a failure that has already been named.
        out.close();
        if (out.fail()) fail(std::string("cannot write (") + std::strerror(errno) + ")");
    }
    bool failed() const override { return failed_; }

protected:
    void written() {
        // Checked after each line: a stream that has gone bad stays bad, but fail() names only the
        // first failure.
        if (!failed_ && !out) fail(std::string("cannot write (") + std::strerror(errno) + ")");
    }
    // Later calls only keep failed_ set; the line is said once.
    void fail(const std::string& what) {
        if (!failed_) sayOutputFailed(option_, path_, what);
        failed_ = true;
    }
    const char* option_;
    std::string path_;
    bool failed_ = false;

public:
    std::ofstream out;
};

class TraceWriter : public TextFileWriter {
public:
    explicit TraceWriter(const std::string& path) : TextFileWriter("--trace", path) {}
    void frameDone(const Game& g, const FrameSeen& f) override {
        if (failed_) return;
        out << traceJson(g, f.frame, f.sounds) << "\n";
        written();
    }
};

class FrameTimes : public TextFileWriter {
public:
    explicit FrameTimes(const std::string& path) : TextFileWriter("--frame-times", path) {}
    // Each frame start writes a stamp with no label.
    void frameStarts(int64_t, const FrameInput&) override { stamp(""); }
    // The loop passes the count of frames run before this one, so 0 is the first frame's picture,
    // and only that one gets the "shown " stamp.
    void pictureShown(int64_t frame) override {
        if (frame == 0) stamp("shown ");
    }
    void loopEnded(const Game& g, int64_t frames, const std::vector<std::string>& sounds) override {
        // The last stamp is written before the base class closes the file, so it reaches the file.
        stamp("");
        TextFileWriter::loopEnded(g, frames, sounds);
    }

private:
    void stamp(const char* what) {
        if (failed_) return;
        timespec wall, cpu;
        clock_gettime(CLOCK_REALTIME, &wall);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        // Both clocks are written in microseconds, as seconds times a million plus nanoseconds
        // over 1000: 12 s and 345678000 ns give 12345678.
        out << what << int64_t{wall.tv_sec} * 1000000 + wall.tv_nsec / 1000 << " "
            << int64_t{cpu.tv_sec} * 1000000 + cpu.tv_nsec / 1000 << "\n";
        written();
    }
};

// The files asked for at given frames (--dump, --screenshot): each written
// after its frame, and one the run never reaches named as it ends.
class FrameFilesWriter : public FrameObserver {
public:
    FrameFilesWriter(const char* option, const std::vector<FrameFile>& files) : option_(option), files_(files) {}
    void frameDone(const Game& g, const FrameSeen& f) override {
        for (const FrameFile& file : files_) {
            // FrameSeen numbers the first frame 1, so a file for frame N is written right after N
            // frames have run. Every listed file whose frame matches is written, so one frame may
            // get several.
            if (file.frame != f.frame) continue;
            const std::string problem = write(g, f, file.path);
            if (!problem.empty()) fail(file, problem);
        }
    }
    void loopEnded(const Game&, int64_t frames, const std::vector<std::string>&) override {
        // A file whose frame is above the count run was never written; only the first of these is
        // named, because failed_ stops the rest.
        for (const FrameFile& file : files_)
            if (file.frame > frames && !failed_)
                fail(file, "the run ended after " + std::to_string(frames) + " frames, before frame " +
                               std::to_string(file.frame));
    }
    bool failed() const override { return failed_; }

protected:
    // "" when the file is written, else what went wrong.
    virtual std::string write(const Game& g, const FrameSeen& f, const std::string& path) = 0;

private:
    void fail(const FrameFile& file, const std::string& what) {
        // The file is named as frame:path, for example 120:out.json.
        if (!failed_) sayOutputFailed(option_, std::to_string(file.frame) + ":" + file.path, what);
        failed_ = true;
    }
    const char* option_;
    std::vector<FrameFile> files_;
    bool failed_ = false;
};

class DumpWriter : public FrameFilesWriter {
public:
    explicit DumpWriter(const std::vector<FrameFile>& dumps) : FrameFilesWriter("--dump", dumps) {}

private:
    std::string write(const Game& g, const FrameSeen& f, const std::string& path) override {
        std::ofstream out(path);
        if (!out) return std::strerror(errno);
        out << dumpJson(g, f.frame, f.sounds) << "\n";
        // close() flushes, so a write error that only shows then is caught by the check after it.
        out.close();
        if (out.fail()) return std::string("cannot write (") + std::strerror(errno) + ")";
        return "";
    }
};

class ScreenshotTaker : public FrameFilesWriter {
public:
    ScreenshotTaker(const Canvas& canvas, const std::vector<FrameFile>& shots)
        : FrameFilesWriter("--screenshot", shots), canvas_(canvas) {}

private:
    std::string write(const Game&, const FrameSeen&, const std::string& path) override {
        // errno is cleared first, so a nonzero value after the save is the save's own; a zero
        // value gives a plain message.
        errno = 0;
        if (canvas_.saveShownPng(path)) return "";
        return errno ? std::string("cannot write (") + std::strerror(errno) + ")" : "cannot write";
    }
    const Canvas& canvas_;
};

class CrashKeeper : public FrameObserver {
public:
    explicit CrashKeeper(uint64_t seed) {
        std::string unused;
        // The recorder gets the seed and the screenshot folder; the error text from
        // screenshotFolder is dropped.
        recorder_.install(seed, screenshotFolder(unused, false));
    }
    // The frame's keys are kept before it runs: a crash inside it leaves a
    // replay that runs it too.
    void frameStarts(int64_t, const FrameInput& in) override { recorder_.frameStarts(in.keys); }
    void frameDone(const Game&, const FrameSeen&) override { recorder_.frameEnded(); }

private:
    CrashRecorder recorder_;
};

}  // namespace

std::unique_ptr<FrameObserver> traceWriter(const std::string& path) {
    // The constructor has already tried to open the file; a writer that failed is dropped and null
    // is returned, with its line already said.
    auto w = std::make_unique<TraceWriter>(path);
    if (w->failed()) return nullptr;
    return w;
}

std::unique_ptr<FrameObserver> frameTimesWriter(const std::string& path) {
    auto w = std::make_unique<FrameTimes>(path);
    if (w->failed()) return nullptr;
    return w;
}

std::unique_ptr<FrameObserver> dumpWriter(const std::vector<FrameFile>& dumps) {
    return std::make_unique<DumpWriter>(dumps);
}

std::unique_ptr<FrameObserver> screenshotTaker(const Canvas& canvas, const std::vector<FrameFile>& shots) {
    return std::make_unique<ScreenshotTaker>(canvas, shots);
}

std::unique_ptr<FrameObserver> crashKeeper(uint64_t seed) { return std::make_unique<CrashKeeper>(seed); }

// Compares each #expect for this frame, and at the end also those with frame 0, against the
// trace's key and value pairs. The pairs are built only once, and only when some expect matches. A
// key missing from them compares as "(no such key)", and with a key listed twice the last value
// wins.
void ExpectChecker::check(const Game& g, int64_t frame, const std::vector<std::string>& sounds, bool isEnd) {
    std::vector<std::pair<std::string, std::string>> values;
    bool any = false;
    for (const ReplayExpect& e : replay_.expects) {
        if (!(e.frame == frame || (isEnd && e.frame == 0))) continue;
        if (!any) values = traceValues(g, frame, sounds), any = true;
        std::string actual = "(no such key)";
        for (const auto& [k, v] : values)
            if (k == e.key) actual = v;
        if (actual != e.value) {
            ++failures_;
            std::cerr << path_ << ":" << e.line << ": after frame " << frame << ", " << e.key << " is " << actual
                      << ", expected " << e.value << "\n";
        }
    }
}

void ExpectChecker::frameDone(const Game& g, const FrameSeen& f) { check(g, f.frame, f.sounds, false); }

void ExpectChecker::loopEnded(const Game& g, int64_t frames, const std::vector<std::string>& sounds) {
    check(g, frames, sounds, true);
    // Expects beyond the frames run were never compared; each one counts as a failure and is
    // named.
    for (const ReplayExpect& e : replay_.expects)
        if (e.frame > frames) {
            ++failures_;
            std::cerr << path_ << ":" << e.line << ": frame " << e.frame << " was never reached (ran " << frames
                      << ")\n";
        }
}
