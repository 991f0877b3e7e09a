#include "program/input_source.h"

#include "platform/kit.h"
#include "program/player_features.h"

namespace {

class LiveInput : public InputSource {
public:
    LiveInput(Kit& kit, PlayerFeatures& features) : kit_(kit), features_(features) {}
    bool nextKeys(Game& g, KeySet& keys) override { return !features_.beforeFrame(g, kit_, keys); }

private:
    Kit& kit_;
    PlayerFeatures& features_;
};

// The kit is handed the keys of a frame it does not read from the devices
// (the headless kit, the window's hint key wait).
class SilentInput : public InputSource {
public:
    explicit SilentInput(Kit& kit) : kit_(kit) {}
    bool nextKeys(Game&, KeySet& keys) override {
        keys_ = KeySet{};
        kit_.setReplayKeys(&keys_);
        keys = keys_;
        return true;
    }

private:
    Kit& kit_;
    KeySet keys_;
};

class ReplayInput : public InputSource {
public:
    ReplayInput(Kit& kit, const Replay& replay, bool endsRun) : kit_(kit), cursor_(replay.runs), endsRun_(endsRun) {}
    bool finished() const override { return endsRun_ && cursor_.done(); }
    bool nextKeys(Game&, KeySet& keys) override {
        keys_ = cursor_.next();
        kit_.setReplayKeys(&keys_);
        keys = keys_;
        return true;
    }

private:
    Kit& kit_;
    ReplayCursor cursor_;
    bool endsRun_;
    KeySet keys_;
};

class RecordedInput : public InputSource {
public:
    RecordedInput(Kit& kit, std::unique_ptr<InputSource> from, Replay& recording)
        : kit_(kit), from_(std::move(from)), recording_(recording) {}
    bool finished() const override { return from_->finished(); }
    bool nextKeys(Game& g, KeySet& keys) override {
        if (!from_->nextKeys(g, keys_)) return false;
        kit_.setReplayKeys(&keys_);
        std::vector<ReplayRun>& runs = recording_.runs;
        if (!runs.empty() && runs.back().keys == keys_) ++runs.back().frames;
        else runs.push_back({1, keys_});
        keys = keys_;
        return true;
    }

private:
    Kit& kit_;
    std::unique_ptr<InputSource> from_;
    Replay& recording_;
    KeySet keys_;
};

}  // namespace

std::unique_ptr<InputSource> liveInput(Kit& kit, PlayerFeatures& features) {
    return std::make_unique<LiveInput>(kit, features);
}

std::unique_ptr<InputSource> silentInput(Kit& kit) { return std::make_unique<SilentInput>(kit); }

std::unique_ptr<InputSource> replayInput(Kit& kit, const Replay& replay, bool endsRun) {
    return std::make_unique<ReplayInput>(kit, replay, endsRun);
}

std::unique_ptr<InputSource> recordedInput(Kit& kit, std::unique_ptr<InputSource> from, Replay& recording) {
    return std::make_unique<RecordedInput>(kit, std::move(from), recording);
}
