#include "program/player_features.h"

#include <iostream>

#include "game/game.h"
#include "game/kinds.h"
#include "game/stage/catalogue.h"
#include "platform/kit.h"
#include "platform/window_control.h"
#include "program/bindings.h"
#include "program/options.h"
#include "program/replay.h"
#include "save/input_names.h"
#include "save/record.h"

namespace {

constexpr int32_t kScreenFrameMs = 33;
constexpr int32_t kKeyR = 19, kKeyS = 31;   // the title's keys of the screens

void say(const std::string& line) {
    if (!line.empty()) std::cerr << "pelkin: " << line << "\n";
}

bool newlyHeld(const DeviceState& now, const DeviceState& before, const int32_t (&keys)[kBindSlots],
               const int32_t (&buttons)[kBindSlots]) {
    for (int32_t k = 0; k < kBindSlots; ++k) {
        const int32_t key = keys[k], b = buttons[k];
        if (key > 0 && key < 256 && now.keys.down[key] && !before.keys.down[key]) return true;
        if (b > 0 && b < 32 && (now.padButtons >> b & 1u) && !(before.padButtons >> b & 1u)) return true;
    }
    return false;
}

}  // namespace

void PlayerFeatures::load(const Options& o, bool live) {
    settings_ = defaultSettings();
    settingsFile_.what = "settings";
    settingsFile_.path = o.settingsPath.empty() ? settingsFilePath() : o.settingsPath;
    if (live || !o.settingsPath.empty()) {
        say(loadSettings(settingsFile_, settings_));
        settingsLoaded_ = true;
    }
    recordFile_.what = "record";
    recordFile_.path = recordFilePath();
    keepRecord_ = live || o.saveRecord;
    if (keepRecord_) say(loadRecord(recordFile_, keeper_.record));
    saved_ = keeper_.record;
    overlay_ = o.overlay;
    // Practice starts by changing the game between frames, which a
    // recording could not play back; so no screens while recording.
    screensAllowed_ = o.recordPath.empty();
}

void PlayerFeatures::windowOptions(const Options& o, WindowOptions& w) const {
    w.scale = o.scale >= 0 ? o.scale : settings_.windowScale;
    w.fullscreen = o.fullscreen >= 0 ? o.fullscreen == 1 : settings_.fullscreen != 0;
}

void PlayerFeatures::attach(Kit& kit, Game& g, const Options& o) {
    applySettings(kit, false);
    if (o.practice) {
        practice_ = true;
        keeper_.startPractice();
    }
    keeper_.begin(g);
}

void PlayerFeatures::applySettings(Kit& kit, bool window) {
    kit.setVolumes(settings_.musicVolume, settings_.effectsVolume);
    if (WindowControl* w = windowControlOf(&kit)) {
        w->setWindowKeys(windowKeysOf(settings_));
        if (window) {
            w->setFullscreen(settings_.fullscreen != 0);
            w->setWindowScale(settings_.windowScale);
        }
    }
}

void PlayerFeatures::saveRecordNow() {
    if (!keepRecord_ || keeper_.record == saved_) return;
    std::string notice;
    if (saveRecord(recordFile_, keeper_.record, notice)) saved_ = keeper_.record;
    say(notice);
}

void PlayerFeatures::end() {
    ghosts_.stop();
    saveRecordNow();
}

void PlayerFeatures::startPractice(Game& g, int32_t area) {
    // As --stage starts a stage, as if the title had started it.
    const std::vector<CatalogueArea>& areas = catalogueAreas();
    enterStage(g, area >= 0 && area < static_cast<int32_t>(areas.size()) ? areas[area].key : AreaKey{});
    practice_ = true;
    keeper_.startPractice();
}

void PlayerFeatures::afterStep(Game& g, const FrameOutput& out) {
    const RecordEvents ev = keeper_.observe(g, out);
    if (practice_) {
        if (g.gameMode == kModeTitle || g.gameMode == kModeEnding) {
            practice_ = false;
            ghosts_.stop();
        } else {
            // Endless lives: each intro shows the lives the practice began with.
            if (g.gameMode == kModeIntro && g.lives < 2) g.lives = 2;
            ghosts_.observe(g);
        }
    }
    if (ev.any()) saveRecordNow();
}

void PlayerFeatures::overPicture(const Game& g, Kit& kit) const {
    const bool inPlay = g.gameMode == kModePlay || g.gameMode == kModeIntro;
    if (practice_ && recordScreen_.ghost() && g.gameMode == kModePlay && g.stageReady >= 1)
        if (std::optional<GhostView> ghost = ghosts_.view()) drawGhost(g, kit, *ghost);
    if (overlay_ && inPlay && keeper_.playing()) {
        OverlayView v;
        v.stage = std::to_string(g.stageWorld) + "-" + std::to_string(g.stageLevel);
        v.stageDeaths = keeper_.stageDeaths();
        v.runDeaths = keeper_.runDeaths();
        v.runTime = formatFrames(keeper_.runFrames());
        v.practice = practice_;
        drawRecordOverlay(kit, v);
    }
}

void PlayerFeatures::openScreen(Screen s, const DeviceState& held) {
    if (s == kRecordScreen && screen_ != kSettingsScreen) recordScreen_.open(false);
    if (s == kSettingsScreen) {
        returnTo_ = screen_ == kRecordScreen ? kRecordScreen : kNoScreen;
        settingsScreen_.open();
        settingsChanged_ = false;
    }
    screen_ = s;
    menu_.settle(held);
}

const AreaPicture& PlayerFeatures::areaPicture(const Game& g, Kit& kit, int32_t area) {
    AreaPicture& p = pictures_[area];
    if (p.image > 0 || p.width < 0) return p;
    if (!scratch_) {
        scratch_ = std::make_unique<Game>(newGame(1));
        scratch_->assets = g.assets;
    }
    const std::vector<CatalogueArea>& areas = catalogueAreas();
    buildAreaAlone(*scratch_, area >= 0 && area < static_cast<int32_t>(areas.size()) ? areas[area].key : AreaKey{});
    p = makeAreaPicture(*scratch_, kit);
    if (p.image <= 0) p.width = -1;   // tried once
    return p;
}

void PlayerFeatures::runScreen(Game& g, Kit& kit, const MenuInput& in) {
    if (screen_ == kSettingsScreen) {
        const SettingsScreenResult r = settingsScreen_.update(in, settings_);
        if (r.changed) {
            settingsChanged_ = true;
            applySettings(kit, true);
        }
        if (r.close) {
            if (settingsChanged_ && settingsLoaded_) {
                std::string notice;
                saveSettings(settingsFile_, settings_, notice);
                say(notice);
            }
            screen_ = returnTo_;
        }
    } else if (screen_ == kRecordScreen) {
        const int32_t mapWidth = recordScreen_.page() == RecordScreen::kMap
                                     ? areaPicture(g, kit, recordScreen_.area()).width
                                     : 0;
        const RecordScreenResult r = recordScreen_.update(in, keeper_.record, mapWidth);
        if (r.close) screen_ = kNoScreen;
        if (r.openSettings) {
            returnTo_ = kRecordScreen;
            settingsScreen_.open();
            settingsChanged_ = false;
            screen_ = kSettingsScreen;
        }
        if (r.practiceArea >= 0) {
            screen_ = kNoScreen;
            startPractice(g, r.practiceArea);
        }
    }
    if (screen_ == kSettingsScreen) {
        drawMenuScreen(g, kit, settingsScreen_.view(settings_, in.padKind));
    } else if (screen_ == kRecordScreen) {
        if (recordScreen_.page() == RecordScreen::kMap) {
            if (!marksMade_) marks_ = makeMarkImages(kit), marksMade_ = true;
            const AreaPicture& p = areaPicture(g, kit, recordScreen_.area());
            drawDeathMapScreen(g, kit, recordScreen_.mapView(keeper_.record, p), marks_);
        } else {
            drawMenuScreen(g, kit, recordScreen_.menuView(keeper_.record));
        }
    }
}

bool PlayerFeatures::beforeFrame(Game& g, Kit& kit, KeySet& keys) {
    const DeviceState now = kit.sampleDevices();
    const DeviceState before = last_;
    last_ = now;

    // After a finished run the record opens on its summary once the
    // credits are back on the title.
    if (keeper_.runSummaryPending && g.gameMode == kModeTitle && screen_ == kNoScreen) {
        keeper_.runSummaryPending = false;
        if (screensAllowed_) {
            openScreen(kRecordScreen, now);
            recordScreen_.open(true);
        }
    }
    // The title's keys of the screens, unless the player has bound them
    // to an action: R (or the pad's Back) the record, S the settings.
    if (screensAllowed_ && screen_ == kNoScreen && g.gameMode == kModeTitle && !practice_) {
        auto pressed = [&](int32_t code) {
            return now.keys.down[code] && !before.keys.down[code] && !keyIsBound(settings_, code);
        };
        const bool back = (now.padButtons >> kPadBack & 1u) && !(before.padButtons >> kPadBack & 1u) &&
                          !padButtonIsBound(settings_, kPadBack);
        if (pressed(kKeyR) || back) openScreen(kRecordScreen, now);
        else if (pressed(kKeyS)) openScreen(kSettingsScreen, now);
    }
    if (screen_ != kNoScreen) {
        const int32_t start = kit.nowMilliseconds();
        runScreen(g, kit, menu_.read(now));
        if (screen_ == kNoScreen) {
            // What closed the screen is not the game's.
            heldBack_ = now.keys;
            padHeldBack_ = now.padButtons;
        }
        if (screen_ != kNoScreen) {
            kit.flipScreen();
            const int32_t spent = kit.nowMilliseconds() - start;
            if (spent >= 0 && spent < kScreenFrameMs) kit.waitMilliseconds(kScreenFrameMs - spent);
            return true;
        }
    }
    if (newlyHeld(now, before, settings_.keys[kActOverlay], settings_.padButtons[kActOverlay])) overlay_ = !overlay_;

    DeviceState held = now;
    for (int32_t k = 0; k < 256; ++k) {
        if (!now.keys.down[k]) heldBack_.down[k] = 0;
        if (heldBack_.down[k]) held.keys.down[k] = 0;
    }
    padHeldBack_ &= now.padButtons;
    held.padButtons &= ~padHeldBack_;
    keys = recordableKeys(gameKeysOf(held, settings_));
    return false;
}
