/*
 * Proves an area from the command line. It reads the area file and plays the headless game through
 * the area's intro to its first ready frame. From that game the beam search runs until it finds a
 * finishing run or the budget's seconds are spent. A found run becomes replay runs, with the
 * intro's idle frames first, and is played again from the area's entry to check that it finishes.
 * It is then written beside the area file with the values expected at the finish, while standard
 * error shows a redrawn bar on a terminal, else plain lines.
 */
#include "program/prove_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "game/game.h"
#include "game/step.h"
#include "program/options.h"
#include "program/trace.h"
#include "save/storage.h"
#include "search/area_proof.h"
#include "search/beam_search.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds since t as a fraction, on the steady clock, so a change of the wall clock cannot cut or
// stretch the budget.
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The bar on a terminal: the budget spent, the pass and how far the search
// has come, redrawn at most ten times a second.
class ProgressBar {
public:
    ProgressBar(std::string name, int32_t budget, int64_t areaEndX)
        : name_(std::move(name)), budget_(budget), areaEndX_(areaEndX), tty_(isatty(STDERR_FILENO) == 1) {}

    void show(const ProveProgress& p, double elapsed) {
        // With no terminal nothing is drawn. A bar drawn at 3.05 s is next redrawn at 3.15 s or
        // later, and shownAt_ starts at -1, so the first call always draws.
        if (!tty_ || elapsed - shownAt_ < 0.1) return;
        shownAt_ = elapsed;
        constexpr int kWidth = 30;
        // The share of the budget spent, capped at one: 45 s of 180 fills 0.25 × 30 = 7 cells with
        // '#', and the other 23 are padded with '.'.
        const int filled = static_cast<int>(std::min(1.0, elapsed / budget_) * kWidth);
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(kWidth, '.');
        // The carriage return makes each draw overwrite the last; x values are in hundredths of a
        // pixel and are printed as whole pixels.
        std::fprintf(stderr, "\r%s [%s] %3.0f/%d s  pass %d/%d (beam %d)  x %lld of %lld px ", name_.c_str(),
                     bar.c_str(), elapsed, budget_, p.pass, p.passes, p.beam,
                     static_cast<long long>(p.bestX / 100), static_cast<long long>(areaEndX_ / 100));
        drawn_ = true;
    }
    // Clears the bar before a line of text.
    void clear() {
        // Returns to the line's start and erases to its end, but only when a bar is on the line.
        if (drawn_) std::fprintf(stderr, "\r\033[K");
        drawn_ = false;
    }
    bool tty() const { return tty_; }

private:
    std::string name_;
    int32_t budget_;
    int64_t areaEndX_;
    bool tty_;
    bool drawn_ = false;
    double shownAt_ = -1;
};

// The game at the area's first ready frame, with the intro's frames counted.
bool readyGame(const AreaEntry& enter, const Assets& assets, Game& g, int32_t& introFrames, std::string& error) {
    g = newGame(1);
    g.assets = assets;
    if (!enter(g, error)) return false;
    const FrameInput none;
    // Steps with no keys held, counting each frame, until the area is ready; it gives up after
    // 1000 frames.
    for (introFrames = 0; !areaReady(g) && introFrames < 1000; ++introFrames) stepGame(g, none);
    if (areaReady(g)) return true;
    error = "the area never became ready to play";
    return false;
}

// What the proof's #expect line checks at the finish.
std::vector<std::pair<std::string, std::string>> finishValues(const Game& g) {
    std::vector<std::pair<std::string, std::string>> out;
    // Keeps only these six trace values, in the order traceValues gives them.
    for (const auto& [key, value] : traceValues(g, 0, {}))
        if (key == "gameMode" || key == "stageWorld" || key == "stageLevel" || key == "stageArea" ||
            key == "player.state" || key == "lives")
            out.emplace_back(key, value);
    return out;
}

// Writes the proof found; false after one line when it cannot.
bool writeProof(const ProveRequest& r, const AreaEntry& enter, const Assets& assets, int32_t introFrames,
                const ProveResult& found) {
    std::vector<ReplayRun> runs;
    // The replay starts at the area's entry, not at the ready frame the search began from, so the
    // idle intro frames must come first.
    if (introFrames > 0) runs.push_back({introFrames, KeySet{}});
    for (const KeyRun& k : keyRunsOf(found.keys)) runs.push_back({k.frames, found.keySets[k.keySet]});
    auto finished = std::make_unique<Game>();
    // Replays the runs into finished; 0 means the area was not finished, so the search's run is
    // not written.
    const int64_t frame = framesToFinish(enter, 1, assets, runs, finished.get());
    if (frame == 0) {
        std::cerr << "pelkin: " << r.areaPath << ": the run found does not finish the area when played again\n";
        return false;
    }
    const std::string text = formatProof(r.areaName, r.areaDigest, 1, runs, finishValues(*finished), frame);
    std::string error;
    if (!writeFileAtomically(proofPathOf(r.areaPath), text, error)) {
        std::cerr << "pelkin: cannot write the proof " << proofPathOf(r.areaPath) << " (" << error << ")\n";
        return false;
    }
    return true;
}

}  // namespace

int runProveCommand(const ProveRequest& r, const AreaEntry& enter, const Assets& assets) {
    const Clock::time_point begin = Clock::now();
    auto ready = std::make_unique<Game>();
    int32_t introFrames = 0;
    std::string error;
    if (!readyGame(enter, assets, *ready, introFrames, error)) {
        std::cerr << "pelkin: " << r.areaPath << ": " << error << "\n";
        return 1;
    }
    // The bar's end lies 48000 past the scroll limit, which is 480 px at the hundredths it prints.
    ProgressBar bar(r.areaPath, r.budgetSeconds, int64_t(ready->scrollLimit) + 48000);
    if (!bar.tty()) std::cerr << "pelkin: proving " << r.areaPath << " (at most " << r.budgetSeconds << " s)\n";
    // The search stops itself once the budget's seconds have passed, and it hands each progress
    // report to the bar.
    const ProveResult found = proveArea(
        *ready, ProveSchedule{}, [&] { return secondsSince(begin) >= r.budgetSeconds; },
        [&](const ProveProgress& p) { bar.show(p, secondsSince(begin)); });
    bar.clear();
    const double took = secondsSince(begin);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", took);
    if (!found.found) {
        std::cerr << "pelkin: " << r.areaPath << ": not proven: no run that finishes the area was found in "
                  << seconds << (found.outOfTime ? " (the budget)" : " (every pass of the search gave up)") << "\n";
        return 1;
    }
    if (!writeProof(r, enter, assets, introFrames, found)) return 1;
    std::cerr << "pelkin: " << r.areaPath << ": proven in " << seconds << "; the proof is "
              << proofPathOf(r.areaPath) << "\n";
    return 0;
}

int proveFile(const Options& o, const Assets& assets) {
    ProveRequest r;
    r.areaPath = o.provePath;
    r.budgetSeconds = o.budgetSeconds;
    AreaFileToProve area;
    std::string error;
    // An unreadable area file exits with 2, which sets it apart from the 1 of a failed proof.
    if (!readAreaToProve(r.areaPath, area, error)) {
        std::cerr << "pelkin: " << error << "\n";
        return 2;
    }
    r.areaName = area.name, r.areaDigest = area.digest;
    return runProveCommand(r, area.enter, assets);
}
