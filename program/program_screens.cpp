#include "program/program_screens.h"

#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "platform/kit.h"
#include "platform/window_control.h"
#include "program/frame.h"
#include "program/bindings.h"
#include "program/kept_record.h"
#include "program/options.h"
#include "program/player_settings.h"
#include "program/practice.h"

namespace {

constexpr int32_t kScreenFrameMs = 33;
constexpr int32_t kKeyR = 19, kKeyS = 31;   // the title's keys of the screens

}  // namespace

ProgramScreens::ProgramScreens(PlayerSettings& settings, KeptRecord& record, Practice& practice)
    : settings_(settings), record_(record), practice_(practice) {}

ProgramScreens::~ProgramScreens() = default;

void ProgramScreens::open(Screen s, const DeviceState& held) {
    if (s == kRecordScreen && screen_ != kSettingsScreen) recordScreen_.open(false);
    if (s == kSettingsScreen) openSettings(screen_ == kRecordScreen ? kRecordScreen : kNoScreen);
    screen_ = s;
    menu_.settle(held);
}

void ProgramScreens::openSettings(Screen returnTo) {
    returnTo_ = returnTo;
    settingsScreen_.open();
    settingsChanged_ = false;
    screen_ = kSettingsScreen;
}

const AreaPicture& ProgramScreens::areaPicture(const Game& g, Canvas& canvas, int32_t area) {
    AreaPicture& p = pictures_[area];
    if (p.image > 0 || p.width < 0) return p;
    if (!scratch_) {
        scratch_ = std::make_unique<Game>(newGame(1));
        scratch_->assets = g.assets;
    }
    int32_t w = 1, l = 1, a = 0;
    parseStageKey(areaName(area), w, l, a);
    p = makeAreaPicture(*scratch_, canvas, w, l, a);
    if (p.image <= 0) p.width = -1;   // tried once
    return p;
}

void ProgramScreens::runSettings(Kit& kit, const MenuInput& in) {
    if (const WindowControl* w = windowControlOf(&kit)) settingsScreen_.setLargestScale(w->largestScale());
    const SettingsScreenResult r = settingsScreen_.update(in, settings_.settings());
    if (r.changed) {
        settingsChanged_ = true;
        settings_.apply(kit, true);
    }
    if (r.close) {
        if (settingsChanged_) settings_.save();
        screen_ = returnTo_;
    }
}

void ProgramScreens::runRecord(Game& g, Canvas& canvas, const MenuInput& in) {
    Record& record = record_.keeper.record;
    const int32_t mapWidth =
        recordScreen_.page() == RecordScreen::kMap ? areaPicture(g, canvas, recordScreen_.area()).width : 0;
    const RecordScreenResult r = recordScreen_.update(in, record, mapWidth);
    if (r.close) screen_ = kNoScreen;
    if (r.openSettings) openSettings(kRecordScreen);
    if (r.practiceArea >= 0) {
        screen_ = kNoScreen;
        practice_.start(g, record_.keeper, r.practiceArea);
    }
}

void ProgramScreens::draw(const Game& g, Canvas& canvas, const MenuInput& in) {
    const Record& record = record_.keeper.record;
    if (screen_ == kSettingsScreen) {
        drawMenuScreen(g, canvas, settingsScreen_.view(settings_.settings(), in.padKind));
    } else if (screen_ == kRecordScreen) {
        if (recordScreen_.page() == RecordScreen::kMap) {
            if (!marksMade_) marks_ = makeMarkImages(canvas), marksMade_ = true;
            const AreaPicture& p = areaPicture(g, canvas, recordScreen_.area());
            drawDeathMapScreen(g, canvas, recordScreen_.mapView(record, p), marks_);
        } else {
            drawMenuScreen(g, canvas, recordScreen_.menuView(record));
        }
    }
}

void ProgramScreens::run(Game& g, Kit& kit, Canvas& canvas, const MenuInput& in) {
    if (screen_ == kSettingsScreen) runSettings(kit, in);
    else if (screen_ == kRecordScreen) runRecord(g, canvas, in);
    draw(g, canvas, in);
}

bool ProgramScreens::takeFrame(Game& g, Kit& kit, Canvas& canvas, const DeviceState& now, const DeviceState& before) {
    RecordKeeper& keeper = record_.keeper;
    // After a finished run the record opens on its summary once the
    // credits are back on the title.
    if (keeper.runSummaryPending && g.gameMode == kModeTitle && screen_ == kNoScreen) {
        keeper.runSummaryPending = false;
        if (allowed_) {
            open(kRecordScreen, now);
            recordScreen_.open(true);
        }
    }
    // The title's keys of the screens, unless the player has bound them
    // to an action: R (or the pad's Back) the record, S the settings.
    const Settings& settings = settings_.settings();
    if (allowed_ && screen_ == kNoScreen && g.gameMode == kModeTitle && !practice_.active()) {
        auto pressed = [&](int32_t code) {
            return now.keys.down[code] && !before.keys.down[code] && !keyIsBound(settings, code);
        };
        const bool back = (now.padButtons >> kPadBack & 1u) && !(before.padButtons >> kPadBack & 1u) &&
                          !padButtonIsBound(settings, kPadBack);
        if (pressed(kKeyR) || back) open(kRecordScreen, now);
        else if (pressed(kKeyS)) open(kSettingsScreen, now);
    }
    if (screen_ == kNoScreen) return false;
    const int32_t start = kit.nowMilliseconds();
    run(g, kit, canvas, menu_.read(now));
    if (screen_ == kNoScreen) {
        // What closed the screen is not the game's.
        heldBack_ = now.keys;
        padHeldBack_ = now.padButtons;
        return false;
    }
    showPicture(kit, canvas);
    const int32_t spent = kit.nowMilliseconds() - start;
    if (spent >= 0 && spent < kScreenFrameMs) kit.waitMilliseconds(kScreenFrameMs - spent);
    return true;
}

DeviceState ProgramScreens::withoutHeldBack(const DeviceState& now) {
    DeviceState held = now;
    for (int32_t k = 0; k < 256; ++k) {
        if (!now.keys.down[k]) heldBack_.down[k] = 0;
        if (heldBack_.down[k]) held.keys.down[k] = 0;
    }
    padHeldBack_ &= now.padButtons;
    held.padButtons &= ~padHeldBack_;
    return held;
}
