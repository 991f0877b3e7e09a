// A small search for replays of stages 1-4, 2-1 and 3-1: it plays the game
// headless, tries short runs of keys from many copies of the game state, and
// keeps the copies that got furthest without dying, until a goal holds. The
// game is deterministic (same seed and keys, same frames), so the keys found
// make a replay that plays back exactly.
//
// Build (after the game's build in build/):
//   tools/design2_solve.sh
// Use (from assets/):
//   ../build/design2_solve --prefix in.replay --goal gameMode=10,stageLevel=2 --out out.replay
//
// Options:
//   --prefix FILE      a replay played first, as it stands (title keys, fixed moves)
//   --goal K=V,...     stop when every trace value K reads V (several --goal: any of them)
//   --forbid K=V,...   drop a copy in which every K reads V (e.g. player.state=301)
//   --step N           frames per move (default 4)
//   --beam N           copies kept per step (default 200)
//   --steps N          moves at most (default 800)
//   --keys LIST        moves to try, names joined by '+', separated by ','
//                      (default: right,right+z,z,-,left,left+z)
//   --xmax X           score no progress beyond world x X (walk to a place, then stop)
//   --seed N           seed (default 1)
//   --out FILE         the replay written: prefix, the moves found, then 30 idle frames
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends.h"
#include "program/driver.h"
#include "game/frame.h"
#include "game/game.h"

namespace {

using Cond = std::vector<std::pair<std::string, std::string>>;

Cond parseCond(const std::string& s) {
    Cond c;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        auto eq = item.find('=');
        if (eq == std::string::npos) {
            std::cerr << "bad condition '" << item << "'\n";
            std::exit(2);
        }
        c.push_back({item.substr(0, eq), item.substr(eq + 1)});
    }
    return c;
}

bool holds(const Game& g, const Cond& c) {
    auto values = traceValues(g, 0, {});
    for (const auto& [k, v] : c) {
        bool ok = false;
        for (const auto& [tk, tv] : values)
            if (tk == k) ok = (tv == v);
        if (!ok) return false;
    }
    return true;
}

struct Move {
    std::string name;
    KeySet keys;
};

Move parseMove(const std::string& name) {
    Move m;
    m.name = name;
    if (name == "-") return m;
    std::stringstream in(name);
    std::string k;
    while (std::getline(in, k, '+')) {
        int32_t code = keyNameToScanCode(k);
        if (code < 0) {
            std::cerr << "unknown key '" << k << "'\n";
            std::exit(2);
        }
        m.keys.down[code] = 1;
    }
    return m;
}

struct Node {
    std::shared_ptr<Game> game;
    std::vector<int> moves;   // indices into the move list, one per step
    int64_t score = 0;
};

void step(Game& g, Kit& kit, const KeySet& keys, int frames) {
    for (int i = 0; i < frames; ++i) {
        kit.setReplayKeys(&keys);
        updateFrame(g);
    }
}

// One frame. In plain play the drawing is skipped (it moves nothing but the
// display counters); while the hint window, a cover or a stage start is due,
// the whole frame runs, since the renderer drives those.
void frame(Game& g, Kit& kit, const KeySet& keys) {
    kit.setReplayKeys(&keys);
    if (g.gameMode == 1 && g.stageReady >= 1 && g.hintState == 0 && g.hintTimer <= 0 && g.blackoutFrames <= 0) {
        updateGame(g);
        g.slipperyFloor = g.stageTheme == 5 ? 1 : 0;
        if (g.player.speechTimer > 0) --g.player.speechTimer;
    } else {
        updateFrame(g);
    }
}

bool alive(const Game& g) { return g.gameMode == 1 && g.player.life >= 1 && g.player.state != 200 && g.player.state != 2000; }

}  // namespace

int main(int argc, char** argv) {
    std::string prefixPath, outPath;
    std::vector<Cond> goals, forbids;
    int stepFrames = 4, beam = 200, maxSteps = 800;
    int64_t xmax = -1;
    uint64_t seed = 1;
    std::string keyList = "right,right+z,z,-,left,left+z";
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
        else if (a == "--goal") goals.push_back(parseCond(next()));
        else if (a == "--forbid") forbids.push_back(parseCond(next()));
        else if (a == "--step") stepFrames = std::atoi(next().c_str());
        else if (a == "--beam") beam = std::atoi(next().c_str());
        else if (a == "--steps") maxSteps = std::atoi(next().c_str());
        else if (a == "--keys") keyList = next();
        else if (a == "--xmax") xmax = std::atoll(next().c_str());
        else if (a == "--seed") seed = std::strtoull(next().c_str(), nullptr, 10);
        else {
            std::cerr << "unknown option " << a << "\n";
            return 2;
        }
    }
    std::vector<Move> moves;
    {
        std::stringstream in(keyList);
        std::string m;
        while (std::getline(in, m, ',')) moves.push_back(parseMove(m));
    }

    Replay prefix;
    if (!prefixPath.empty()) {
        std::ifstream in(prefixPath);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!parseReplay(ss.str(), prefixPath, prefix, error)) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    auto kit = makeHeadlessKit();
    auto root = std::make_shared<Game>(newGame(kit.get(), seed));
    if (!startGame(*root)) {
        std::cerr << "the kit did not start\n";
        return 1;
    }
    for (const ReplayRun& r : prefix.runs) step(*root, *kit, r.keys, r.frames);
    std::cerr << "after the prefix: gameMode " << root->gameMode << ", x " << root->scrollX + root->player.x << "\n";

    auto progress = [&](const Game& g) -> int64_t {
        int64_t x = int64_t(g.scrollX) + g.player.x;
        if (xmax >= 0 && x > xmax) x = xmax;
        // areas and levels reached count for more than any distance; in the
        // goal sequences, the further along the better
        int64_t t = (g.player.state >= 300 && g.player.state <= 302) ? 100000 + g.player.stateTimer : 0;
        return x + t + 10000000LL * (g.stageArea + 10 * g.stageLevel + 100 * g.stageWorld);
    };

    std::vector<Node> frontier{{root, {}, progress(*root)}};
    Node found;
    bool done = false;
    for (int s = 0; s < maxSteps && !done && !frontier.empty(); ++s) {
        std::vector<Node> next;
        for (const Node& n : frontier) {
            for (size_t m = 0; m < moves.size() && !done; ++m) {
                auto g = std::make_shared<Game>(*n.game);
                g->kit = kit.get();
                bool bad = false;
                for (int f = 0; f < stepFrames; ++f) {
                    frame(*g, *kit, moves[m].keys);
                    bool goal = false;
                    for (const Cond& c : goals) goal |= holds(*g, c);
                    if (goal) {
                        found = {g, n.moves, 0};
                        found.moves.push_back(int(m));
                        // frames of the last move actually needed
                        found.score = f + 1;
                        done = true;
                        break;
                    }
                    for (const Cond& c : forbids) bad |= holds(*g, c);
                    if (g->gameMode == 1 && g->stageReady >= 1 && !alive(*g) && g->blackoutFrames <= 0) bad = true;
                    if (g->gameMode == 10 && g->player.state == 200) bad = true;
                    if (bad) {
                        if (getenv("SOLVE_DEBUG") && g->player.state == 300)
                            std::cerr << "drop: mode " << g->gameMode << " life " << g->player.life << " state "
                                      << g->player.state << " t " << g->player.stateTimer << " ready " << g->stageReady
                                      << " blackout " << g->blackoutFrames << "\n";
                        break;
                    }
                }
                if (done || bad) continue;
                Node c{g, n.moves, progress(*g)};
                c.moves.push_back(int(m));
                next.push_back(std::move(c));
            }
        }
        if (done) break;
        // keep the best copy of each coarse state, then the best `beam`
        std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
        std::vector<Node> kept;
        std::map<std::tuple<int64_t, int32_t, int32_t, int32_t, int64_t, int32_t>, int> seen;
        for (Node& c : next) {
            const Game& g = *c.game;
            auto key = std::make_tuple((int64_t(g.scrollX) + g.player.x) / 300, g.player.y / 300, g.player.vx / 150,
                                       g.player.vy / 200, g.player.state * 100000 + g.player.stateTimer * 10 + g.player.onGround,
                                       g.stageArea * 1000 + g.switchState);
            if (seen.count(key)) continue;
            seen[key] = 1;
            kept.push_back(std::move(c));
            if (int(kept.size()) >= beam) break;
        }
        frontier = std::move(kept);
        if (getenv("SOLVE_DEBUG") && !frontier.empty()) {
            const Game& g = *frontier[0].game;
            std::cerr << "  s" << s << " mode " << g.gameMode << " lvl " << g.stageLevel << " state " << g.player.state
                      << " t " << g.player.stateTimer << " x " << int64_t(g.scrollX) + g.player.x << " n " << frontier.size() << "\n";
        }
        if (s % 25 == 0 && !frontier.empty()) {
            const Game& g = *frontier[0].game;
            std::cerr << "step " << s << ": best x " << int64_t(g.scrollX) + g.player.x << " y " << g.player.y
                      << " area " << g.stageArea << " kept " << frontier.size() << "\n";
        }
    }
    if (!done) {
        std::cerr << "no way found\n";
        if (!frontier.empty() && !outPath.empty()) {
            found = frontier[0];
            found.score = stepFrames;
            std::cerr << "writing the furthest attempt\n";
        } else {
            return 1;
        }
    }

    Replay out = prefix;
    out.hasSeed = true;
    out.seed = seed;
    auto push = [&](const KeySet& k, int32_t frames) {
        if (frames <= 0) return;
        if (!out.runs.empty() && out.runs.back().keys == k) out.runs.back().frames += frames;
        else out.runs.push_back({frames, k});
    };
    for (size_t i = 0; i < found.moves.size(); ++i)
        push(moves[found.moves[i]].keys, i + 1 == found.moves.size() ? int32_t(found.score) : stepFrames);
    std::string text = formatReplay(out);
    if (outPath.empty()) {
        std::cout << text;
    } else {
        std::ofstream o(outPath);
        o << text;
        std::cerr << "wrote " << outPath << " (" << out.totalFrames() << " frames)\n";
    }
    return done ? 0 : 1;
}
