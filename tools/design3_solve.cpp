// A search for inputs that play a stage area to a goal, on the headless game.
//
// The game is deterministic: the same seed and keys give the same frames, so
// a state can be copied and played on with different keys. From the state a
// replay prefix leaves, the search tries short held-key steps (right, jump,
// wait, down...) layer by layer, keeps the most advanced distinct states, and
// stops at the first state that meets the goal. It prints the whole replay
// (prefix and found steps) and the goal's frame.
//
//   design3_solve --prefix start.replay --goal area=1 --out found.replay
//   goals (all must hold): area=N mode=N level=N world=N state=N x>=N x<=N y<=N
//                          life>=N ready=N
//   --step N     frames per step (4)      --beam N    states kept per layer (1500)
//   --steps N    layers at most (400)     --keys a,b  the key sets tried
//   --seed N     when the prefix has none --stage W-L-A start at that intro
//
// Build: tools/design3_build.sh BUILD_DIR (links the game library of that build).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/backends.h"
#include "program/driver.h"
#include "game/frame.h"
#include "game/game.h"
#include "platform/kit.h"
#include "render/render.h"

namespace {

struct Cond {
    std::string key, op;
    int64_t value = 0;
};

int64_t valueOf(const Game& g, const std::string& key) {
    if (key == "area") return g.stageArea;
    if (key == "mode") return g.gameMode;
    if (key == "level") return g.stageLevel;
    if (key == "world") return g.stageWorld;
    if (key == "state") return g.player.state;
    if (key == "x") return int64_t(g.player.x) + g.scrollX;
    if (key == "y") return g.player.y;
    if (key == "life") return g.player.life;
    if (key == "ready") return g.stageReady;
    if (key == "ending") return g.endingRequest;
    if (key == "checkpoints") return g.checkpointsPassed;
    std::cerr << "unknown goal key " << key << "\n";
    std::exit(2);
}

bool holds(const Game& g, const std::vector<Cond>& cs) {
    for (const Cond& c : cs) {
        int64_t v = valueOf(g, c.key);
        if (c.op == "=" && v != c.value) return false;
        if (c.op == ">=" && v < c.value) return false;
        if (c.op == "<=" && v > c.value) return false;
    }
    return true;
}

Cond parseCond(const std::string& s) {
    Cond c;
    for (const char* op : {">=", "<=", "="}) {
        size_t p = s.find(op);
        if (p != std::string::npos) {
            c.key = s.substr(0, p);
            c.op = op;
            c.value = std::atoll(s.c_str() + p + std::string(op).size());
            return c;
        }
    }
    std::cerr << "bad goal " << s << "\n";
    std::exit(2);
}

KeySet keysOf(const std::string& names) {
    KeySet k;
    if (names == "-" || names.empty()) return k;
    std::stringstream ss(names);
    std::string n;
    while (std::getline(ss, n, '+')) {
        int32_t code = keyNameToScanCode(n);
        if (code < 0) {
            std::cerr << "unknown key " << n << "\n";
            std::exit(2);
        }
        k.down[code] = 1;
    }
    return k;
}

// One frame. While the play field is up with no hint window or cover, the
// picture is skipped: what the renderer advances then (walking picture,
// speech timers) is only seen, never read by the play. The finished replay is
// checked by the game itself.
void stepFrame(Game& g, bool fast) {
    if (!fast) {
        updateFrame(g);
        return;
    }
    updateGame(g);
    if (g.gameMode != 1 || g.stageReady < 1 || g.hintTimer > 0 || g.hintState != 0 || g.blackoutFrames > 0)
        renderFrame(g);
    else
        g.slipperyFloor = g.stageTheme == 5 ? 1 : 0;
}

struct Node {
    std::unique_ptr<Game> g;
    std::vector<int> actions;
};

}  // namespace

int main(int argc, char** argv) {
    std::string prefixPath, outPath, stage;
    std::vector<Cond> goal, avoid;
    int step = 4, beam = 1500, maxSteps = 400;
    uint64_t seed = 1;
    bool hasSeed = false, fast = true;
    std::vector<std::string> keyNames = {"-", "right", "right+z", "left", "left+z", "z", "down"};
    std::string progressKey = "x";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--prefix") prefixPath = next();
        else if (a == "--out") outPath = next();
        else if (a == "--stage") stage = next();
        else if (a == "--goal") goal.push_back(parseCond(next()));
        else if (a == "--avoid") avoid.push_back(parseCond(next()));
        else if (a == "--step") step = std::atoi(next().c_str());
        else if (a == "--beam") beam = std::atoi(next().c_str());
        else if (a == "--steps") maxSteps = std::atoi(next().c_str());
        else if (a == "--seed") seed = std::strtoull(next().c_str(), nullptr, 10), hasSeed = true;
        else if (a == "--progress") progressKey = next();
        else if (a == "--exact") fast = false;
        else if (a == "--keys") {
            keyNames.clear();
            std::stringstream ss(next());
            std::string k;
            while (std::getline(ss, k, ',')) keyNames.push_back(k);
        } else {
            std::cerr << "unknown option " << a << "\n";
            return 2;
        }
    }
    std::vector<KeySet> keySets;
    for (const std::string& k : keyNames) keySets.push_back(keysOf(k));

    Replay prefix;
    if (!prefixPath.empty()) {
        std::ifstream in(prefixPath);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!parseReplay(text.str(), prefixPath, prefix, error)) {
            std::cerr << error << "\n";
            return 2;
        }
    }
    if (prefix.hasSeed && !hasSeed) seed = prefix.seed;
    prefix.hasSeed = true;
    prefix.seed = seed;

    auto kit = makeHeadlessKit();
    auto root = std::make_unique<Game>(newGame(kit.get(), seed));
    if (!startGame(*root)) return 1;
    if (!stage.empty()) {
        int w = 0, l = 0, ar = 0;
        std::sscanf(stage.c_str(), "%d-%d-%d", &w, &l, &ar);
        root->stageWorld = w, root->stageLevel = l, root->stageArea = ar;
        root->gameMode = 10, root->lives = 2, root->checkpointsPassed = 0, root->modeTimer = 0, root->stageReady = 0;
    }
    int64_t frame = 0;
    for (const ReplayRun& r : prefix.runs)
        for (int f = 0; f < r.frames; ++f) {
            KeySet k = r.keys;
            kit->setReplayKeys(&k);
            updateFrame(*root);
            ++frame;
        }
    const int32_t startLives = root->lives;
    const int32_t startArea = root->stageArea;
    std::cerr << "prefix: " << frame << " frames, area " << startArea << ", x " << root->player.x + root->scrollX
              << "\n";

    auto dead = [&](const Game& g) {
        if (g.lives < startLives || g.player.life < 1 || g.player.state == 200 || g.player.state == 3 ||
            g.player.state == 2000)
            return true;
        if (g.player.state == 100 && g.stageArea == startArea && g.blackoutFrames == 0 && g.stageReady == 1 &&
            (g.player.pipeKind == 0 || g.player.pipeKind == 2 || g.player.pipeKind == 5 || g.player.pipeKind == 10))
            return true;
        // Fallen below the lowest floor: gone, even if the fall line is not reached yet.
        if (g.player.state == 0 && g.stageReady == 1 && g.player.y > 38000 && g.player.vy >= 0) return true;
        for (const Cond& c : avoid)
            if (holds(g, {c})) return true;
        return false;
    };

    auto write = [&](const std::vector<int>& acts, const std::string& path) {
        Replay out = prefix;
        std::vector<ReplayRun> found;
        for (int x : acts) {
            if (!found.empty() && found.back().keys == keySets[x]) ++found.back().frames;
            else found.push_back({1, keySets[x]});
        }
        out.runs.insert(out.runs.end(), found.begin(), found.end());
        std::string text = formatReplay(out);
        if (!path.empty()) std::ofstream(path) << text;
        else std::cout << text;
    };
    std::vector<int> bestActions;

    std::vector<Node> layer;
    layer.push_back({std::move(root), {}});
    int64_t best = -1;
    for (int depth = 0; depth < maxSteps && !layer.empty(); ++depth) {
        std::vector<Node> next;
        for (Node& n : layer) {
            for (size_t a = 0; a < keySets.size(); ++a) {
                auto g = std::make_unique<Game>(*n.g);
                bool reached = false, died = false;
                int used = 0;
                for (int f = 0; f < step; ++f) {
                    KeySet k = keySets[a];
                    kit->setReplayKeys(&k);
                    stepFrame(*g, fast);
                    ++used;
                    // The goal is tested first, so a trap can be a goal too.
                    if (holds(*g, goal)) {
                        reached = true;
                        break;
                    }
                    if (dead(*g)) {
                        died = true;
                        break;
                    }
                }
                if (died) continue;
                std::vector<int> acts = n.actions;
                for (int f = 0; f < used; ++f) acts.push_back(static_cast<int>(a));
                if (reached) {
                    write(acts, outPath);
                    std::cerr << "goal after " << frame + static_cast<int64_t>(acts.size()) << " frames ("
                              << acts.size() << " searched)\n";
                    return 0;
                }
                next.push_back({std::move(g), std::move(acts)});
            }
        }
        // Keep the most advanced distinct states.
        // A state already on its way (pipe travel, goal pole, castle walk) is
        // kept first: its progress no longer shows in its position.
        auto score = [&](const Node& n) {
            const int32_t st = n.g->player.state;
            const bool committed = st == 100 || st == 300 || st == 301 || st == 302;
            return valueOf(*n.g, progressKey) + (committed ? int64_t(1) << 40 : 0);
        };
        std::sort(next.begin(), next.end(), [&](const Node& a, const Node& b) { return score(a) > score(b); });
        std::unordered_set<uint64_t> seen;
        std::vector<Node> kept;
        for (Node& n : next) {
            const Game& g = *n.g;
            uint64_t key = uint64_t(uint32_t((g.player.x + g.scrollX) / 150));
            key = key * 1000003 + uint32_t(g.player.y / 150);
            key = key * 1000003 + uint32_t(g.player.vx / 100 + 100);
            key = key * 1000003 + uint32_t(g.player.vy / 150 + 100);
            key = key * 31 + uint32_t(g.player.onGround);
            key = key * 31 + uint32_t(g.input.jumpLatch);
            key = key * 1009 + uint32_t(g.player.state);
            key = key * 1009 + uint32_t(g.stageArea);
            if (!seen.insert(key).second) continue;
            kept.push_back(std::move(n));
            if (static_cast<int>(kept.size()) >= beam) break;
        }
        layer = std::move(kept);
        if (!layer.empty()) {
            int64_t s = score(layer.front());
            best = s, bestActions = layer.front().actions;
            if (depth % 10 == 0)
                std::cerr << "step " << depth << ": " << layer.size() << " states, best " << progressKey << " " << s
                          << "\n";
        }
    }
    std::cerr << "no way found (best " << progressKey << " " << best << ")\n";
    if (!outPath.empty()) write(bestActions, outPath + ".best");
    return 1;
}
