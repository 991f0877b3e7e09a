#include "program/player_features.h"

#include "platform/kit.h"
#include "program/bindings.h"
#include "program/options.h"
#include "program/replay.h"

void PlayerFeatures::load(const Options& o, bool live) {
    settings_.load(o, live);
    record_.load(o, live);
    overlay_.show(o.overlay);
    screens_.allow(o.recordPath.empty());
}

void PlayerFeatures::attach(Kit& kit, Game& g, const Options& o) {
    settings_.apply(kit, false);
    if (o.practice) practice_.begin(record_.keeper);
    record_.keeper.begin(g);
}

void PlayerFeatures::end() {
    practice_.end();
    record_.saveNow();
}

void PlayerFeatures::afterStep(Game& g, const FrameOutput& out) {
    record_.afterStep(g, out);
    practice_.afterStep(g);
}

void PlayerFeatures::overPicture(const Game& g, Canvas& canvas) const {
    practice_.overPicture(g, canvas, screens_.recordScreen().ghost());
    overlay_.overPicture(g, canvas, record_.keeper, practice_.active());
}

bool PlayerFeatures::beforeFrame(Game& g, Kit& kit, Canvas& canvas, KeySet& keys) {
    const DeviceState now = kit.sampleDevices();
    const DeviceState before = last_;
    last_ = now;
    if (screens_.takeFrame(g, kit, canvas, now, before)) return true;
    overlay_.readKeys(now, before, settings_.settings());
    keys = recordableKeys(gameKeysOf(screens_.withoutHeldBack(now), settings_.settings()));
    return false;
}
