#include "search/beam_search.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "game/game.h"
#include "game/kinds.h"
#include "game/step.h"

namespace {

struct Node {
    std::unique_ptr<Game> g;
    std::vector<int32_t> keys;   // the key set of every frame after the start
    int64_t score = 0;
};

// What the start state says about losing: fewer lives than at the start, or
// still in the area it started in.
struct Start {
    int32_t lives = 0;
    int32_t area = 0;
};

bool trapPipe(int32_t pipeKind) { return pipeKind == 0 || pipeKind == 2 || pipeKind == 5 || pipeKind == 10; }

// A state the search drops: the player has died or is dying, has been thrown
// out of the screen, has gone into a pipe of the start area that leads
// nowhere (a trap), or has fallen below the lowest floor (gone, even if the
// fall line is not reached yet); or the caller's avoid says so.
bool lost(const Game& g, const Start& start, const SearchOptions& o) {
    const Player& p = g.player;
    if (g.lives < start.lives || p.life < 1 || p.state == kStateDying || p.state == kStateLaunchedFatal ||
        p.state == kStatePipeDeath)
        return true;
    if (p.state == kStatePipe && g.stageArea == start.area && g.blackoutFrames == 0 && g.stageReady == 1 &&
        trapPipe(p.pipeKind))
        return true;
    if (p.state == kStateNormal && g.stageReady == 1 && p.y > o.fallY && p.vy >= 0) return true;
    return o.avoid && o.avoid(g);
}

// A state already on its way (pipe travel, goal pole, castle walk) comes
// first: its progress no longer shows in its position.
int64_t scoreOf(const Game& g, const SearchOptions& o) {
    const int32_t st = g.player.state;
    const bool committed =
        st == kStatePipe || st == kStateGoalPole || st == kStateLastCastleWalk || st == kStateCastleWalk;
    return o.progress(g) + (committed ? kCommittedBonus : 0);
}

// Two states alike in where the player is, how he moves and what he does
// count as one: only the first (the most advanced) is kept.
uint64_t likenessKey(const Game& g) {
    uint64_t key = uint64_t(uint32_t((g.player.x + g.scrollX) / 150));
    key = key * 1000003 + uint32_t(g.player.y / 150);
    key = key * 1000003 + uint32_t(g.player.vx / 100 + 100);
    key = key * 1000003 + uint32_t(g.player.vy / 150 + 100);
    key = key * 31 + uint32_t(g.player.onGround);
    key = key * 31 + uint32_t(g.input.jumpLatch);
    key = key * 1009 + uint32_t(g.player.state);
    key = key * 1009 + uint32_t(g.stageArea);
    return key;
}

enum class StepEnd { Played, Reached, Lost };

// Plays `g` on with one key set for a step; `used` counts the frames played
// (fewer than a step when the goal is met or the state is lost on the way).
StepEnd playStep(Game& g, const FrameInput& in, const Start& start, const SearchOptions& o, int32_t& used) {
    used = 0;
    for (int32_t f = 0; f < o.step; ++f) {
        stepGame(g, in);
        ++used;
        if (o.goal(g)) return StepEnd::Reached;
        if (lost(g, start, o)) return StepEnd::Lost;
    }
    return StepEnd::Played;
}

// The most advanced distinct states of a layer, at most a beam of them.
std::vector<Node> keepBest(std::vector<Node> next, int32_t beam) {
    std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
    std::unordered_set<uint64_t> seen;
    std::vector<Node> kept;
    for (Node& n : next) {
        if (!seen.insert(likenessKey(*n.g)).second) continue;
        kept.push_back(std::move(n));
        if (static_cast<int32_t>(kept.size()) >= beam) break;
    }
    return kept;
}

}  // namespace

SearchResult beamSearch(const Game& start, const SearchOptions& o, const SearchHooks& hooks) {
    SearchResult result;
    std::vector<FrameInput> inputs;
    for (const KeySet& k : o.keySets) {
        inputs.push_back(FrameInput{k, padBitsFromKeys(k)});
    }
    const Start from{start.lives, start.stageArea};
    std::vector<Node> layer;
    layer.push_back({std::make_unique<Game>(start), {}, 0});
    for (int32_t depth = 0; depth < o.steps && !layer.empty(); ++depth) {
        std::vector<Node> next;
        for (Node& n : layer) {
            if (hooks.stop && hooks.stop()) {
                result.stopped = true;
                return result;
            }
            for (size_t a = 0; a < inputs.size(); ++a) {
                auto g = std::make_unique<Game>(*n.g);
                int32_t used = 0;
                const StepEnd end = playStep(*g, inputs[a], from, o, used);
                if (end == StepEnd::Lost) continue;
                std::vector<int32_t> keys = n.keys;
                keys.insert(keys.end(), used, static_cast<int32_t>(a));
                if (end == StepEnd::Reached) {
                    result.found = true;
                    result.keys = std::move(keys);
                    result.layers = depth + 1;
                    return result;
                }
                const int64_t s = scoreOf(*g, o);
                next.push_back({std::move(g), std::move(keys), s});
            }
        }
        layer = keepBest(std::move(next), o.beam);
        result.layers = depth + 1;
        if (!layer.empty()) result.bestProgress = layer.front().score, result.keys = layer.front().keys;
        if (hooks.layerDone)
            hooks.layerDone({depth + 1, static_cast<int32_t>(layer.size()), result.bestProgress});
    }
    return result;
}

std::vector<KeyRun> keyRunsOf(const std::vector<int32_t>& keys) {
    std::vector<KeyRun> runs;
    for (int32_t k : keys) {
        if (!runs.empty() && runs.back().keySet == k) ++runs.back().frames;
        else runs.push_back({1, k});
    }
    return runs;
}

std::vector<KeySet> defaultSearchKeySets() {
    auto keys = [](std::initializer_list<int32_t> codes) {
        KeySet k;
        for (int32_t c : codes) k.down[c] = 1;
        return k;
    };
    return {keys({}),      keys({kKeyRight}), keys({kKeyRight, kKeyZ}), keys({kKeyLeft}),
            keys({kKeyLeft, kKeyZ}), keys({kKeyZ}), keys({kKeyDown})};
}
