#include "program/player_features.h"

#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "platform/kit.h"
#include "platform/shown_text.h"
#include "program/bindings.h"
#include "program/options.h"
#include "program/replay.h"
#include "render/program_layers.h"
#include "save/input_names.h"

void PlayerFeatures::load(const Options& o, bool live) {
    live_ = live;
    notices_.showOnPicture(live);
    settings_.load(o, live);
    record_.load(o, live);
    // The switches as the player left them; --overlay shows it this run.
    const Settings& s = settings_.settings();
    overlay_.show(o.overlay || (settings_.loaded() && s.overlay != 0));
    screens_.recordScreen().setGhost(s.ghost != 0);
    screens_.allow(o.recordPath.empty());
    timer_.configure(o.timerServer);
    timer_.want(s.timer != 0);
}

void PlayerFeatures::attach(Kit& kit, Game& g, const Options& o) {
    settings_.apply(kit, false);
    if (o.practice) practice_.begin(record_.keeper);
    // A player's own area counts for nothing in the record of the stages.
    if (!o.areaPath.empty()) record_.keeper.startPractice();
    record_.keeper.begin(g);
    timer_.begin(g);
}

void PlayerFeatures::end() {
    timer_.end(notices_);
    practice_.end();
    record_.saveNow();
    settings_.save();
}

int32_t PlayerFeatures::gameSpeed() const {
    const int32_t speed = settings_.settings().gameSpeed;
    return speed >= kSlowestGameSpeed && speed < kFullGameSpeed ? speed : kFullGameSpeed;
}

bool PlayerFeatures::skipOffered(const Game& g) const {
    return !practice_.active() && skip_.offered(g, settings_.settings().skipAfterDeaths);
}

void PlayerFeatures::afterStep(Game& g, const FrameOutput& out) {
    record_.keeper.clearSplitEvents();   // the frame before's
    // The player's own play at a slower speed is assisted (a replay watched
    // slower is the play it recorded).
    if (live_ && gameSpeed() < kFullGameSpeed) record_.keeper.noteAssist();
    skip_.afterStep(g, out);
    record_.afterStep(g, out);
    practice_.afterStep(g);
    overlay_.afterStep(g, record_.keeper, practice_.active());
    timer_.afterStep(g, out, !practice_.active(), notices_);
}

void PlayerFeatures::overPicture(const Game& g, Canvas& canvas) const {
    practice_.overPicture(g, canvas, screens_.recordScreen().ghost());
    overlay_.overPicture(g, canvas, record_.keeper);
    // Only a window with live keys tells of its screens and of file
    // problems: the game's own pictures (headless, replays) stay as they are.
    if (skipOffered(g)) {
        // The first key of the action, else its first pad button.
        const Settings& s = settings_.settings();
        std::string key;
        for (int32_t k = 0; k < kBindSlots && key.empty(); ++k)
            if (s.keys[kActSkipArea][k] != 0) key = keyDisplayName(s.keys[kActSkipArea][k]);
        for (int32_t k = 0; k < kBindSlots && key.empty(); ++k)
            if (s.padButtons[kActSkipArea][k] != 0)
                key = padButtonDisplayName(s.padButtons[kActSkipArea][k], static_cast<PadType>(last_.padKind));
        if (!key.empty()) drawAssistOffer(canvas, fillIn(canvas.catalogue().text(N_("{1}: SKIP THIS AREA")), {key}));
    }
    if (!live_) return;
    if (screens_.allowed() && g.gameMode == kModeTitle && !practice_.active())
        drawScreensHint(canvas, canvas.catalogue().text(N_("R: RECORD    S: SETTINGS")));
    drawNotices(canvas, notices_.current(clock_));
}

bool PlayerFeatures::beforeFrame(Game& g, Kit& kit, Canvas& canvas, KeySet& keys) {
    const DeviceState now = kit.sampleDevices();
    clock_ = kit.nowMilliseconds();   // the notices' clock for this frame's picture
    const DeviceState before = last_;
    last_ = now;
    if (screens_.takeFrame(g, kit, canvas, now, before)) return true;
    overlay_.readKeys(now, before, settings_.settings());
    settings_.settings().overlay = overlay_.shown() ? 1 : 0;   // saved at the latest as the program ends
    timer_.want(settings_.settings().timer != 0);   // as the settings screen left it
    keys = recordableKeys(gameKeysOf(screens_.withoutHeldBack(now), settings_.settings()));
    // The skip reaches the frame only as the offer's key, newly pressed.
    keys.down[kKeySkipArea] = 0;
    if (skipOffered(g) && actionNewlyPressed(now, before, settings_.settings(), kActSkipArea)) keys.down[kKeySkipArea] = 1;
    return false;
}
