#include "program/player_settings.h"

#include "platform/kit.h"
#include "platform/window_control.h"
#include "program/bindings.h"
#include "program/options.h"
#include "program/notices.h"

void PlayerSettings::load(const Options& o, bool live) {
    settings_ = defaultSettings();
    file_.what = "settings";
    file_.path = o.settingsPath.empty() ? settingsFilePath() : o.settingsPath;
    if (live || !o.settingsPath.empty()) {
        notices_.add(loadSettings(file_, settings_));
        loaded_ = true;
    }
    saved_ = settings_;
}

void PlayerSettings::windowOptions(const Options& o, WindowOptions& w) const {
    w.scale = o.scale >= 0 ? o.scale : settings_.windowScale;
    w.fullscreen = o.fullscreen >= 0 ? o.fullscreen == 1 : settings_.fullscreen != 0;
}

void PlayerSettings::apply(Kit& kit, bool window, bool escapeEndsGame) const {
    kit.setVolumes(settings_.musicVolume, settings_.effectsVolume);
    if (WindowControl* w = windowControlOf(&kit)) {
        WindowKeys keys = windowKeysOf(settings_);
        keys.escapeEndsGame = escapeEndsGame;
        w->setWindowKeys(keys);
        if (window) {
            w->setFullscreen(settings_.fullscreen != 0);
            w->setWindowScale(settings_.windowScale);
        }
    }
}

void PlayerSettings::save() {
    if (!loaded_ || settings_ == saved_) return;
    std::string notice;
    if (saveSettings(file_, settings_, notice)) saved_ = settings_;
    notices_.add(notice);
}
