/*
 * Runs the program's record and settings screens in place of the game's frames. Each live frame
 * goes through takeFrame. On the title, it may open a screen from a newly pressed key or from a
 * pending run summary. While a screen is open, it reads the menu input, updates and draws that
 * screen, shows the picture and paces the frame, and the game is not stepped. Settings are saved
 * when the settings screen closes, and when the record screen closes or starts practice. Keys
 * still held as a screen closes are kept from the game by withoutHeldBack until they are released.
 */
#include "program/program_screens.h"

#include <algorithm>
#include <ctime>

#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "game/stage/catalogue.h"
#include "platform/kit.h"
#include "platform/paths.h"
#include "platform/window_control.h"
#include "program/frame.h"
#include "program/bindings.h"
#include "program/kept_record.h"
#include "program/language.h"
#include "program/notices.h"
#include "program/options.h"
#include "program/player_settings.h"
#include "program/practice.h"
#include "save/input_names.h"

namespace {

// Screens wait out the rest of this many milliseconds per frame, about 30 frames a second.
constexpr int32_t kScreenFrameMs = 33;

// Today as the player's calendar has it, for the name of a kept record.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // "undated" stays when localtime_r fails. A formatted date is ten characters plus the
    // terminator, which fits in the buffer.
    char text[16] = "undated";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

ProgramScreens::ProgramScreens(PlayerSettings& settings, KeptRecord& record, Practice& practice, Notices& notices)
    : settings_(settings), record_(record), practice_(practice), notices_(notices) {}

ProgramScreens::~ProgramScreens() = default;

// Coming back to the record from settings keeps the record screen's state; any other way in resets
// it. Settings opened from the record returns to the record, and from anywhere else returns to no
// screen.
void ProgramScreens::open(Screen s, const DeviceState& held) {
    if (s == kRecordScreen && screen_ != kSettingsScreen) recordScreen_.open(false);
    if (s == kSettingsScreen) openSettings(screen_ == kRecordScreen ? kRecordScreen : kNoScreen);
    screen_ = s;
    menu_.settle(held);
}

// Sets screen_ itself, so runRecord can open settings without going through open.
void ProgramScreens::openSettings(Screen returnTo) {
    returnTo_ = returnTo;
    settingsScreen_.open();
    settingsChanged_ = false;
    screen_ = kSettingsScreen;
}

// Caches one picture per area. A built image is returned as it is. A width of -1 marks a failed
// try, so each area is built at most once. The areas are built in a scratch Game made on first use
// that shares the live game's assets, so the game being played is never rebuilt. An index outside
// the catalogue builds a default AreaKey.
const AreaPicture& ProgramScreens::areaPicture(const Game& g, Canvas& canvas, int32_t area) {
    AreaPicture& p = pictures_[area];
    if (p.image > 0 || p.width < 0) return p;
    if (!scratch_) {
        scratch_ = std::make_unique<Game>(newGame(1));
        scratch_->assets = g.assets;
    }
    const std::vector<CatalogueArea>& areas = catalogueAreas();
    buildAreaAlone(*scratch_, area >= 0 && area < static_cast<int32_t>(areas.size()) ? areas[area].key : AreaKey{});
    p = makeAreaPicture(*scratch_, canvas);
    if (p.image <= 0) p.width = -1;   // tried once
    return p;
}

void ProgramScreens::runSettings(Kit& kit, Canvas& canvas, const MenuInput& in) {
    if (const WindowControl* w = windowControlOf(&kit)) settingsScreen_.setLargestScale(w->largestScale());
    // The language is taken before the update, so a change made on the screen can be detected
    // after it.
    const int32_t language = settings_.settings().language;
    const SettingsScreenResult r = settingsScreen_.update(in, settings_.settings());
    if (r.changed) {
        settingsChanged_ = true;
        settings_.apply(kit, true, false);   // Escape stays the screen's
    }
    // A language chosen on the screen speaks at once (the screen too).
    if (settings_.settings().language != language) {
        // The index is clamped into the word table before the lookup.
        const int32_t chosen = std::clamp(settings_.settings().language, 0, kLanguageWordCount - 1);
        if (std::string error; !useLanguage(canvas, chooseLanguage("", kLanguageWords[chosen]), error, programFolder()))
            notices_.add(error);
    }
    // Closing saves the settings and returns to the screen it was opened from.
    if (r.close) {
        settings_.save();
        screen_ = returnTo_;
    }
}

void ProgramScreens::syncEscape(Kit& kit) {
    // The kit is told only when the state flips. Escape ends the game only while no screen is
    // open.
    if (escapeEndsGame_ == (screen_ == kNoScreen)) return;
    escapeEndsGame_ = screen_ == kNoScreen;
    settings_.apply(kit, false, escapeEndsGame_);
}

void ProgramScreens::runRecord(Game& g, Canvas& canvas, const MenuInput& in) {
    Record& record = record_.keeper.record;
    // The death map's width is needed only on the map page, and asking for it may build the area's
    // picture here, before drawing.
    const int32_t mapWidth =
        recordScreen_.page() == RecordScreen::kMap ? areaPicture(g, canvas, recordScreen_.area()).width : 0;
    const RecordScreenResult r = recordScreen_.update(in, record, mapWidth);
    // The ghost switch is copied into the settings every frame and saved below when the screen
    // closes or practice starts.
    settings_.settings().ghost = recordScreen_.ghost() ? 1 : 0;
    if (r.resetRecord) recordScreen_.setMessage(record_.startAfresh(today()));
    if (r.close || r.practiceArea >= 0) settings_.save();   // the ghost's switch
    if (r.close) screen_ = kNoScreen;
    if (r.openSettings) openSettings(kRecordScreen);
    // Starting practice closes the screen and puts the game at that area's intro.
    if (r.practiceArea >= 0) {
        screen_ = kNoScreen;
        practice_.start(g, record_.keeper, r.practiceArea);
    }
}

void ProgramScreens::draw(const Game& g, Canvas& canvas, const MenuInput& in) {
    const Record& record = record_.keeper.record;
    if (screen_ == kSettingsScreen) {
        drawMenuScreen(g, canvas, settingsScreen_.view(settings_.settings(), in, canvas.catalogue()));
    } else if (screen_ == kRecordScreen) {
        if (recordScreen_.page() == RecordScreen::kMap) {
            // The mark images need a canvas, so they are made on the first map drawn and then
            // kept.
            if (!marksMade_) marks_ = makeMarkImages(canvas), marksMade_ = true;
            const AreaPicture& p = areaPicture(g, canvas, recordScreen_.area());
            drawDeathMapScreen(g, canvas, recordScreen_.mapView(record, p, canvas.catalogue()), marks_);
        } else {
            drawMenuScreen(g, canvas, recordScreen_.menuView(record, canvas.catalogue()));
        }
    }
}

void ProgramScreens::run(Game& g, Kit& kit, Canvas& canvas, const MenuInput& in) {
    if (screen_ == kSettingsScreen) runSettings(kit, canvas, in);
    else if (screen_ == kRecordScreen) runRecord(g, canvas, in);
    draw(g, canvas, in);
    // Notices are drawn here only while a screen is still open after the update.
    if (screen_ != kNoScreen) drawNotices(canvas, notices_.current(kit.nowMilliseconds()));
}

bool ProgramScreens::takeFrame(Game& g, Kit& kit, Canvas& canvas, const DeviceState& now, const DeviceState& before) {
    RecordKeeper& keeper = record_.keeper;
    // After a finished run the record opens on its summary once the
    // credits are back on the title.
    if (keeper.runSummaryPending && g.gameMode == kModeTitle && screen_ == kNoScreen) {
        // The pending summary is used up on the title even when screens are not allowed, so it is
        // never shown later.
        keeper.runSummaryPending = false;
        if (allowed_) {
            open(kRecordScreen, now);
            // Overrides the reset that open just did, so the record screen opens on its summary.
            recordScreen_.open(true);
        }
    }
    // The title's keys of the screens, whatever they do in play: R (or the
    // pad's Back) the record, S the settings. (Neither can be bound to Start.)
    if (allowed_ && screen_ == kNoScreen && g.gameMode == kModeTitle && !practice_.active()) {
        // Only a press new this frame counts, so a key already held when the title appears opens
        // nothing. When R or Back and S are pressed together, R wins.
        auto pressed = [&](int32_t code) { return now.keys.down[code] && !before.keys.down[code]; };
        const bool back = (now.padButtons >> kPadBack & 1u) && !(before.padButtons >> kPadBack & 1u);
        if (pressed(key::kR) || back) open(kRecordScreen, now);
        else if (pressed(key::kS)) open(kSettingsScreen, now);
    }
    if (screen_ == kNoScreen) return false;
    // Synced before and after the run, because the run may open or close a screen.
    syncEscape(kit);
    const int32_t start = kit.nowMilliseconds();
    run(g, kit, canvas, menu_.read(now));
    syncEscape(kit);
    // On the frame a screen closes, false lets the game step this same frame, with the closing
    // keys held back.
    if (screen_ == kNoScreen) {
        // What closed the screen is not the game's.
        heldBack_ = now.keys;
        padHeldBack_ = now.padButtons;
        return false;
    }
    showPicture(kit, canvas);
    const int32_t spent = kit.nowMilliseconds() - start;
    // A run that took 12 ms waits 21 ms. A negative or overlong time waits nothing.
    if (spent >= 0 && spent < kScreenFrameMs) kit.waitMilliseconds(kScreenFrameMs - spent);
    return true;
}

// A held-back key stays hidden from the game until it is seen up; then its hold is cleared, so a
// later press reaches the game. Pad buttons follow the same rule as a bit mask.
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
