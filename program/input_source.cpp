/*
 * Builds the frame loop's input sources behind four factory functions, so callers only ever hold
 * an InputSource. The live source lets PlayerFeatures fill the keys and report whether one of its
 * screens took the frame. The silent and replay sources always let the game step. The recording
 * source wraps any other source and passes on each stepped frame's keys, and the Replay overload
 * run-length encodes them into the replay.
 */
#include "program/input_source.h"

#include "platform/canvas.h"
#include "platform/kit.h"
#include "program/player_features.h"

namespace {

class LiveInput : public InputSource {
public:
    LiveInput(Kit& kit, Canvas& canvas, PlayerFeatures& features) : kit_(kit), canvas_(canvas), features_(features) {}
    // beforeFrame is negated: its true means a screen took the frame, while nextKeys must answer
    // true only when the game steps with `keys`.
    bool nextKeys(Game& g, KeySet& keys) override { return !features_.beforeFrame(g, kit_, canvas_, keys); }
    // While a screen is open, Escape belongs to the screen.
    bool escapeEndsGame() const override { return !features_.screenOpen(); }

private:
    Kit& kit_;
    Canvas& canvas_;
    PlayerFeatures& features_;
};

class SilentInput : public InputSource {
public:
    bool nextKeys(Game&, KeySet& keys) override {
        // Cleared every frame, so whatever the caller left in `keys` is never held.
        keys = KeySet{};
        return true;
    }
};

class ReplayInput : public InputSource {
public:
    ReplayInput(const Replay& replay, bool endsRun) : cursor_(replay.runs), endsRun_(endsRun) {}
    // Without `endsRun` this stays false forever, so the loop keeps running after the replay's
    // last frame.
    bool finished() const override { return endsRun_ && cursor_.done(); }
    bool nextKeys(Game&, KeySet& keys) override {
        keys = cursor_.next();
        return true;
    }

private:
    ReplayCursor cursor_;
    bool endsRun_;
};

class RecordedInput : public InputSource {
public:
    RecordedInput(std::unique_ptr<InputSource> from, std::function<void(const KeySet&)> keep)
        : from_(std::move(from)), keep_(std::move(keep)) {}
    bool finished() const override { return from_->finished(); }
    bool escapeEndsGame() const override { return from_->escapeEndsGame(); }
    bool nextKeys(Game& g, KeySet& keys) override {
        // A frame taken by a screen is not kept, so the recording holds only frames the game
        // stepped.
        if (!from_->nextKeys(g, keys)) return false;
        keep_(keys);
        return true;
    }

private:
    std::unique_ptr<InputSource> from_;
    std::function<void(const KeySet&)> keep_;
};

}  // namespace

std::unique_ptr<InputSource> liveInput(Kit& kit, Canvas& canvas, PlayerFeatures& features) {
    return std::make_unique<LiveInput>(kit, canvas, features);
}

std::unique_ptr<InputSource> silentInput() { return std::make_unique<SilentInput>(); }

std::unique_ptr<InputSource> replayInput(const Replay& replay, bool endsRun) {
    return std::make_unique<ReplayInput>(replay, endsRun);
}

std::unique_ptr<InputSource> recordedInput(std::unique_ptr<InputSource> from,
                                           std::function<void(const KeySet&)> keep) {
    return std::make_unique<RecordedInput>(std::move(from), std::move(keep));
}

std::unique_ptr<InputSource> recordedInput(std::unique_ptr<InputSource> from, Replay& recording) {
    // `recording` is captured by reference: it must outlive the returned source.
    return recordedInput(std::move(from), [&recording](const KeySet& keys) {
        std::vector<ReplayRun>& runs = recording.runs;
        // Run-length encoding: three frames of keys A and then one of B give runs {3, A} and {1,
        // B}; an empty replay always starts a new run.
        if (!runs.empty() && runs.back().keys == ReplayKeys(keys)) ++runs.back().frames;
        else runs.push_back({1, keys});
    });
}
