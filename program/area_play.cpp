// A player's area as it is played: its end, and building it again when its
// file is saved.
#include "program/area_play.h"

#include "game/game.h"
#include "game/kinds.h"
#include "program/notices.h"

AreaPlay::AreaPlay(std::string path, AreaChain& chain, const AreaSet& shipped, bool live, int32_t reloadEvery)
    : path_(std::move(path)), chain_(chain), shipped_(shipped), live_(live) {
    every_ = reloadEvery >= 0 ? reloadEvery : (live ? 10 : 0);
    if (every_ > 0) watch_.watch(chain_.paths);
}

void AreaPlay::afterStep(Game& g, Notices& notices) {
    if (g.areas != &chain_.set) return;
    // The goal of the last area leads to a level no file makes: the play ends.
    if (g.gameMode == kModeIntro && !findAreaDefinition(chain_.set, {g.stageWorld, g.stageLevel, g.stageArea})) {
        if (!live_) {
            ended_ = true;
            return;
        }
        notices.add(chain_.name + ": the end of the area; back to the title");
        g.areas = &shipped_;
        g.gameMode = kModeTitle;
        g.modeTimer = 0;
        g.stageReady = 0;
        return;
    }
    if (every_ <= 0 || ++sinceLook_ < every_) return;
    sinceLook_ = 0;
    if (!watch_.changed()) return;
    AreaChain fresh;
    std::string error;
    if (!loadAreaChain(path_, fresh, error)) {
        notices.add(error + " (the area played stays as it was)");
        return;
    }
    // The area being played starts again at its intro, as it now reads.
    size_t at = 0;
    for (size_t i = 0; i < chain_.set.definitions.size(); ++i)
        if (chain_.set.definitions[i].world == g.stageWorld && chain_.set.definitions[i].level == g.stageLevel) at = i;
    chain_ = std::move(fresh);
    if (at >= chain_.set.areas.size()) at = 0;
    watch_.watch(chain_.paths);
    enterStage(g, chain_.set.areas[at].key);
    const std::string& file = chain_.paths[at];
    notices.add(file.substr(file.rfind('/') + 1) + " was saved: the area is built again from its intro");
}
