#include "program/player_features.h"

#include <ctime>
#include <iostream>

#include "game/game.h"
#include "game/kinds.h"
#include "platform/kit.h"
#include "platform/window_control.h"
#include "program/bindings.h"
#include "program/options.h"
#include "program/replay.h"
#include "save/input_names.h"
#include "save/record.h"

namespace {

constexpr int32_t kScreenFrameMs = 33;

// Today as the player's calendar has it, for the name of a kept record.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "undated";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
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
    live_ = live;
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
    settingsSaved_ = settings_;
    // The switches as the player left them (--overlay shows it this run).
    overlay_ = o.overlay || (settingsLoaded_ && settings_.overlay != 0);
    recordScreen_.setGhost(settings_.ghost != 0);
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
        WindowKeys keys = windowKeysOf(settings_);
        keys.escapeEndsGame = screen_ == kNoScreen;
        w->setWindowKeys(keys);
        escapeEndsGame_ = keys.escapeEndsGame;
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

void PlayerFeatures::saveSettingsNow() {
    if (!settingsLoaded_ || settings_ == settingsSaved_) return;
    std::string notice;
    if (saveSettings(settingsFile_, settings_, notice)) settingsSaved_ = settings_;
    say(notice);
}

// A fresh record; the old file stays beside it under a dated name.
void PlayerFeatures::resetRecord() {
    if (!keepRecord_) return;
    saveRecordNow();
    std::string keptAs, error;
    if (!recordFile_.canSave || recordFile_.path.empty()) {
        recordScreen_.setMessage("The record cannot be saved here; it is kept as it is.");
        return;
    }
    if (!keepOldFile(recordFile_.path, today(), keptAs, error)) {
        say("the record is kept as it is: its old copy cannot be made (" + error + ")");
        recordScreen_.setMessage("The record is kept as it is: no copy could be made.");
        return;
    }
    keeper_.record = Record{};
    std::string notice;
    if (saveRecord(recordFile_, keeper_.record, notice)) saved_ = keeper_.record;
    say(notice);
    const size_t slash = keptAs.find_last_of('/');
    recordScreen_.setMessage(keptAs.empty() ? "A new record is started."
                                            : "A new record; the old one is " + keptAs.substr(slash + 1) + ".");
}

void PlayerFeatures::setScreen(Kit& kit, Screen s) {
    screen_ = s;
    syncEscape(kit);
}

void PlayerFeatures::syncEscape(Kit& kit) {
    // Escape belongs to the screens while one is open.
    if (escapeEndsGame_ != (screen_ == kNoScreen)) applySettings(kit, false);
}

void PlayerFeatures::end() {
    ghosts_.stop();
    saveRecordNow();
    saveSettingsNow();
}

void PlayerFeatures::startPractice(Game& g, int32_t area) {
    int32_t w = 1, l = 1, a = 0;
    parseStageKey(areaName(area), w, l, a);
    // As --stage starts a stage, as if the title had started it.
    g.stageWorld = w, g.stageLevel = l, g.stageArea = a, g.randomStageMode = 0;
    g.gameMode = kModeIntro, g.lives = 2, g.checkpointsPassed = 0, g.modeTimer = 0, g.stageReady = 0;
    practice_ = true;
    keeper_.startPractice();
}

void PlayerFeatures::afterStep(Game& g, const FrameOutput& out) {
    const RecordEvents ev = keeper_.observe(g, out);
    if (overlay_) {
        // The overlay's text and its place in this frame's view.
        OverlayView& v = overlayView_;
        v.stage = std::to_string(g.stageWorld) + "-" + std::to_string(g.stageLevel);
        v.stageDeaths = keeper_.stageDeaths();
        v.runDeaths = keeper_.runDeaths();
        v.runTime = formatFrames(keeper_.runFrames());
        v.practice = practice_;
        v.run = keeper_.countsAsRun();
        int32_t w = 0, h = 0;
        recordOverlaySize(v, w, h);
        overlayBox_ = g.gameMode == kModePlay ? placeOverlay(g, w, h, &overlayBox_) : ScreenBox{6, 4, w, h};
        v.x = overlayBox_.x, v.y = overlayBox_.y;
    }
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
    if (overlay_ && inPlay && keeper_.playing() && !overlayView_.stage.empty()) drawRecordOverlay(kit, overlayView_);
    // Only a window with live keys tells of its screens and of file problems:
    // the game's own pictures (headless, replays) stay as they are.
    if (!live_) return;
    if (screensAllowed_ && g.gameMode == kModeTitle && !practice_) drawScreensHint(kit, "R: RECORD    S: SETTINGS");
    drawNotices(kit, notices_.current(kit.nowMilliseconds()));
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
    int32_t w = 1, l = 1, a = 0;
    parseStageKey(areaName(area), w, l, a);
    p = makeAreaPicture(*scratch_, kit, w, l, a);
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
            saveSettingsNow();
            setScreen(kit, returnTo_);
        }
    } else if (screen_ == kRecordScreen) {
        const int32_t mapWidth = recordScreen_.page() == RecordScreen::kMap
                                     ? areaPicture(g, kit, recordScreen_.area()).width
                                     : 0;
        const RecordScreenResult r = recordScreen_.update(in, keeper_.record, mapWidth);
        settings_.ghost = recordScreen_.ghost() ? 1 : 0;
        if (r.resetRecord) resetRecord();
        if (r.close) {
            saveSettingsNow();   // the ghost's switch
            setScreen(kit, kNoScreen);
        }
        if (r.openSettings) {
            returnTo_ = kRecordScreen;
            settingsScreen_.open();
            settingsChanged_ = false;
            setScreen(kit, kSettingsScreen);
        }
        if (r.practiceArea >= 0) {
            saveSettingsNow();
            setScreen(kit, kNoScreen);
            startPractice(g, r.practiceArea);
        }
    }
    if (screen_ == kSettingsScreen) {
        drawMenuScreen(g, kit, settingsScreen_.view(settings_, in));
    } else if (screen_ == kRecordScreen) {
        if (recordScreen_.page() == RecordScreen::kMap) {
            if (!marksMade_) marks_ = makeMarkImages(kit), marksMade_ = true;
            const AreaPicture& p = areaPicture(g, kit, recordScreen_.area());
            drawDeathMapScreen(g, kit, recordScreen_.mapView(keeper_.record, p), marks_);
        } else {
            drawMenuScreen(g, kit, recordScreen_.menuView(keeper_.record));
        }
    }
    if (screen_ != kNoScreen && live_) drawNotices(kit, notices_.current(kit.nowMilliseconds()));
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
    // The title's keys of the screens, whatever they do in play: R (or the
    // pad's Back) the record, S the settings. (They cannot be bound to Start.)
    if (screensAllowed_ && screen_ == kNoScreen && g.gameMode == kModeTitle && !practice_) {
        auto pressed = [&](int32_t code) { return now.keys.down[code] && !before.keys.down[code]; };
        const bool back = (now.padButtons >> kPadBack & 1u) && !(before.padButtons >> kPadBack & 1u);
        if (pressed(key::kR) || back) openScreen(kRecordScreen, now);
        else if (pressed(key::kS)) openScreen(kSettingsScreen, now);
    }
    if (screen_ != kNoScreen) {
        syncEscape(kit);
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
    if (newlyHeld(now, before, settings_.keys[kActOverlay], settings_.padButtons[kActOverlay])) {
        overlay_ = !overlay_;
        settings_.overlay = overlay_ ? 1 : 0;   // saved with the settings, at the latest as the program ends
        overlayView_.stage.clear();             // placed after the next step
    }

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
