#include "program/frame_observers.h"

#include <time.h>

#include <iostream>
#include <utility>

#include "game/step.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "program/trace.h"

namespace {

class TraceWriter : public FrameObserver {
public:
    explicit TraceWriter(const std::string& path) : out(path) {}
    void frameDone(const Game& g, const FrameSeen& f) override { out << traceJson(g, f.frame, f.sounds) << "\n"; }
    std::ofstream out;
};

class FrameTimes : public FrameObserver {
public:
    explicit FrameTimes(const std::string& path) : out(path) {}
    void frameStarts(int64_t) override { stamp(""); }
    void pictureShown(int64_t frame) override {
        if (frame == 0) stamp("shown ");
    }
    void loopEnded(const Game&, int64_t, const std::vector<std::string>&) override { stamp(""); }
    std::ofstream out;

private:
    void stamp(const char* what) {
        timespec wall, cpu;
        clock_gettime(CLOCK_REALTIME, &wall);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        out << what << int64_t{wall.tv_sec} * 1000000 + wall.tv_nsec / 1000 << " "
            << int64_t{cpu.tv_sec} * 1000000 + cpu.tv_nsec / 1000 << "\n";
    }
};

class DumpWriter : public FrameObserver {
public:
    explicit DumpWriter(const std::vector<FrameFile>& dumps) : dumps_(dumps) {}
    void frameDone(const Game& g, const FrameSeen& f) override {
        for (const FrameFile& d : dumps_) {
            if (d.frame != f.frame) continue;
            std::ofstream out(d.path);
            if (out) out << dumpJson(g, f.frame, f.sounds) << "\n";
            else std::cerr << "pelkin: cannot write dump '" << d.path << "'\n";
        }
    }

private:
    std::vector<FrameFile> dumps_;
};

class ScreenshotTaker : public FrameObserver {
public:
    ScreenshotTaker(const Canvas& canvas, const std::vector<FrameFile>& shots) : canvas_(canvas), shots_(shots) {}
    void frameDone(const Game&, const FrameSeen& f) override {
        for (const FrameFile& s : shots_)
            if (s.frame == f.frame && !canvas_.saveShownPng(s.path))
                std::cerr << "pelkin: cannot write screenshot '" << s.path << "'\n";
    }

private:
    const Canvas& canvas_;
    std::vector<FrameFile> shots_;
};

class CrashKeeper : public FrameObserver {
public:
    explicit CrashKeeper(uint64_t seed) {
        std::string unused;
        recorder_.install(seed, screenshotFolder(unused, false));
    }
    void frameDone(const Game&, const FrameSeen& f) override { recorder_.frameDone(f.input.keys); }

private:
    CrashRecorder recorder_;
};

}  // namespace

std::unique_ptr<FrameObserver> traceWriter(const std::string& path) {
    auto w = std::make_unique<TraceWriter>(path);
    if (w->out) return w;
    std::cerr << "pelkin: cannot write trace '" << path << "'\n";
    return nullptr;
}

std::unique_ptr<FrameObserver> frameTimesWriter(const std::string& path) {
    auto w = std::make_unique<FrameTimes>(path);
    if (w->out) return w;
    std::cerr << "pelkin: cannot write frame times '" << path << "'\n";
    return nullptr;
}

std::unique_ptr<FrameObserver> dumpWriter(const std::vector<FrameFile>& dumps) {
    return std::make_unique<DumpWriter>(dumps);
}

std::unique_ptr<FrameObserver> screenshotTaker(const Canvas& canvas, const std::vector<FrameFile>& shots) {
    return std::make_unique<ScreenshotTaker>(canvas, shots);
}

std::unique_ptr<FrameObserver> crashKeeper(uint64_t seed) { return std::make_unique<CrashKeeper>(seed); }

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
    for (const ReplayExpect& e : replay_.expects)
        if (e.frame > frames) {
            ++failures_;
            std::cerr << path_ << ":" << e.line << ": frame " << e.frame << " was never reached (ran " << frames
                      << ")\n";
        }
}
