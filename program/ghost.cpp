/*
 * Keeps, per catalogue area, the player's world positions and pictures from the last finished try
 * there. It offers the one the earlier try had at the same step of the current try. observe
 * appends to the current try while playing a catalogue area. It ends the try, storing it as that
 * area's previous one, when play stops or the area changes.
 */
#include "program/ghost.h"

#include "game/game.h"
#include "game/kinds.h"
#include "game/stage/catalogue.h"
#include "render/draw.h"

void GhostKeeper::endTry() {
    // An empty try leaves the area's earlier path in place instead of replacing it.
    if (area_ >= 0 && !current_.empty()) previous_[area_] = std::move(current_);
    current_.clear();
    area_ = -1;
}

void GhostKeeper::stop() { endTry(); }

void GhostKeeper::observe(const Game& g) {
    if (g.gameMode != kModePlay || g.stageReady < 1) {
        endTry();
        return;
    }
    const int32_t area = catalogueAreaIndex({g.stageWorld, g.stageLevel, g.stageArea});
    if (area != area_) endTry();
    if (area < 0) return;
    area_ = area;
    const Player& p = g.player;
    current_.push_back(GhostView{g.scrollX + p.x, g.scrollY + p.y, p.facing, playerPictureCell(p)});
}

std::optional<GhostView> GhostKeeper::view() const {
    if (area_ < 0 || current_.empty()) return std::nullopt;
    const std::vector<GhostView>& before = previous(area_);
    const size_t at = current_.size() - 1;
    // On the tenth step of this try the tenth of the previous one is shown; past its end, nothing
    // is shown.
    if (at >= before.size()) return std::nullopt;
    return before[at];
}

const std::vector<GhostView>& GhostKeeper::previous(int32_t area) const {
    static const std::vector<GhostView> kNone;
    const auto it = previous_.find(area);
    return it == previous_.end() ? kNone : it->second;
}
