/*
 * Holds the player's settings. load starts from the defaults and reads the file only for a live
 * window or a named --settings file, and only that case lets save write the file back.
 * windowOptions lets a scale or fullscreen given on the command line win over the settings, and
 * apply pushes the volumes and the window's keys to the kit.
 */
#include "program/player_settings.h"

#include "platform/kit.h"
#include "platform/window_control.h"
#include "program/bindings.h"
#include "program/options.h"
#include "program/say.h"

void PlayerSettings::load(const Options& o, bool live) {
    settings_ = defaultSettings();
    file_.what = "settings";
    file_.path = o.settingsPath.empty() ? settingsFilePath() : o.settingsPath;
    // loaded_ is set even when loadSettings reports a problem, so a later save still writes the
    // file.
    if (live || !o.settingsPath.empty()) {
        say(loadSettings(file_, settings_));
        loaded_ = true;
    }
}

void PlayerSettings::windowOptions(const Options& o, WindowOptions& w) const {
    // -1 in Options means "as the settings say". --scale 0 gives 0 whatever the settings hold.
    w.scale = o.scale >= 0 ? o.scale : settings_.windowScale;
    w.fullscreen = o.fullscreen >= 0 ? o.fullscreen == 1 : settings_.fullscreen != 0;
}

void PlayerSettings::apply(Kit& kit, bool window) const {
    kit.setVolumes(settings_.musicVolume, settings_.effectsVolume);
    if (WindowControl* w = windowControlOf(&kit)) {
        w->setWindowKeys(windowKeysOf(settings_));
        if (window) {
            w->setFullscreen(settings_.fullscreen != 0);
            w->setWindowScale(settings_.windowScale);
        }
    }
}

void PlayerSettings::save() {
    if (!loaded_) return;
    std::string notice;
    saveSettings(file_, settings_, notice);
    say(notice);
}
