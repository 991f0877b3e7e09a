// A replay solver for any stage: it plays on from the end of a replay prefix,
// searching the deterministic headless game for key presses that reach a goal,
// and writes the prefix plus the keys found as a new replay.
//
// Build it against a release build of the game library (see
// tools/solve_replay.sh), and run it from assets/ like the game:
//
//   solve_replay --prefix start.replay --goal "stageArea=1" --out found.replay
//
// The search is a beam search over short segments of held keys (right,
// right+jump, left, left+jump, jump, nothing, and down when asked for). A node
// is a whole copy of the game state; nodes whose player has died are dropped
// unless the goal is met first. Nodes are ranked by the player's world x
// (optionally towards a target x) and deduplicated by a coarse key of the
// player's position and speed, so the beam spreads over different moves.
//
// Options: --stage W-L-A starts at that area's intro (as the game's option, for
// trying an area; committed replays start at the title); --target-x X ranks by the distance to X instead; --keep-area drops
// nodes that leave the area the prefix ended in (a pit that leads elsewhere);
// --area-bonus N adds N per area number to the rank (to prefer going on).
//
// Goals: conditions joined by ',', each KEY=V, KEY>=V or KEY<=V, where KEY is
// any trace value (gameMode, stageArea, player.state, ...) or worldX (the
// player's x plus scrollX). All must hold in the same frame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backends.h"
#include "program/driver.h"
#include "game/frame.h"
#include "game/game.h"
#include "platform/kit.h"

namespace {

// The headless kit without the drawing: the search does not look at pictures.
class QuietKit : public Kit {
public:
    explicit QuietKit(std::unique_ptr<Kit> inner) : k(std::move(inner)) {}
    std::unique_ptr<Kit> k;
    void setScreenMode(int32_t a, int32_t b, int32_t c, int32_t d) override { k->setScreenMode(a, b, c, d); }
    void setWindowIcon(int32_t r) override { k->setWindowIcon(r); }
    void setWindowed(int32_t w) override { k->setWindowed(w); }
    void setWindowTitle(const char* t) override { k->setWindowTitle(t); }
    void setLogFileEnabled(int32_t e) override { k->setLogFileEnabled(e); }
    int32_t kitInit() override { return k->kitInit(); }
    void kitEnd() override { k->kitEnd(); }
    int32_t pumpMessages() override { return k->pumpMessages(); }
    void setFontSize(int32_t s) override { k->setFontSize(s); }
    void setFontThickness(int32_t t) override { k->setFontThickness(t); }
    void setFontType(int32_t e) override { k->setFontType(e); }
    int32_t isKeyDown(int32_t c) override { return k->isKeyDown(c); }
    int32_t readPad(int32_t w) override { return k->readPad(w); }
    void setReplayKeys(const KeySet* keys) override { k->setReplayKeys(keys); }
    KeySet sampleDeviceKeys() override { return k->sampleDeviceKeys(); }
    int32_t nowMilliseconds() override { return k->nowMilliseconds(); }
    void waitMilliseconds(int32_t ms) override { k->waitMilliseconds(ms); }
    void waitForKey() override { k->waitForKey(); }
    int32_t loadImage(const char* p, int32_t f) override { return k->loadImage(p, f); }
    int32_t cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t i) override {
        return k->cutImage(x, y, w, h, i);
    }
    int32_t imageSize(int32_t i, int32_t* w, int32_t* h) override { return k->imageSize(i, w, h); }
    void setTransparentColour(int32_t r, int32_t g, int32_t b) override { k->setTransparentColour(r, g, b); }
    void setSoundLoadMode(int32_t m) override { k->setSoundLoadMode(m); }
    int32_t loadSound(const char* p, int32_t b, int32_t u) override { return k->loadSound(p, b, u); }
    int32_t playSound(int32_t s, int32_t t, int32_t r) override { return k->playSound(s, t, r); }
    int32_t stopSound(int32_t s, int32_t u) override { return k->stopSound(s, u); }
    int32_t isSoundPlaying(int32_t s) override { return k->isSoundPlaying(s); }
    void setDrawTarget(int32_t) override {}
    void clearScreen() override {}
    void flipScreen() override {}
    int32_t colour(int32_t r, int32_t g, int32_t b) override { return k->colour(r, g, b); }
    void drawBox(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void drawLine(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void drawOval(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void drawImage(int32_t, int32_t, int32_t, int32_t) override {}
    void drawImageMirrored(int32_t, int32_t, int32_t, int32_t) override {}
    void drawImageRotated(int32_t, int32_t, double, double, int32_t, int32_t, int32_t, int32_t) override {}
    void drawText(int32_t, int32_t, const std::string&, int32_t, int32_t) override {}
    const std::vector<uint32_t>& shownPicture() const override { return k->shownPicture(); }
    bool savePicturePng(const std::string& p) const override { return k->savePicturePng(p); }
    std::string soundName(int32_t s) const override { return k->soundName(s); }
};

struct Condition {
    std::string key;
    char op;   // '=', '>', '<' (the last two mean >= and <=)
    long long value;
};

long long valueOf(const Game& g, const std::string& key) {
    if (key == "worldX") return static_cast<long long>(g.player.x) + g.scrollX;
    for (const auto& [k, v] : traceValues(g, 0, {}))
        if (k == key) return std::atoll(v.c_str());
    std::cerr << "solve_replay: unknown key '" << key << "'\n";
    std::exit(2);
}

bool holds(const Game& g, const std::vector<Condition>& goal) {
    for (const Condition& c : goal) {
        const long long v = valueOf(g, c.key);
        if (c.op == '=' && v != c.value) return false;
        if (c.op == '>' && v < c.value) return false;
        if (c.op == '<' && v > c.value) return false;
    }
    return true;
}

std::vector<Condition> parseGoal(const std::string& text) {
    std::vector<Condition> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        size_t p = part.find_first_of("=<>");
        if (p == std::string::npos) continue;
        Condition c;
        c.key = part.substr(0, p);
        c.op = part[p];
        size_t vstart = p + 1;
        if (part[p] != '=' && vstart < part.size() && part[vstart] == '=') ++vstart;
        c.value = std::atoll(part.substr(vstart).c_str());
        out.push_back(c);
    }
    return out;
}

KeySet keysOf(const std::string& names) {
    KeySet k;
    std::stringstream ss(names);
    std::string n;
    while (std::getline(ss, n, '+')) {
        if (n.empty() || n == "-") continue;
        const int32_t code = keyNameToScanCode(n);
        if (code < 0) {
            std::cerr << "solve_replay: unknown key '" << n << "'\n";
            std::exit(2);
        }
        k.down[code] = 1;
    }
    return k;
}

struct Node {
    std::shared_ptr<Game> game;
    std::vector<std::pair<int32_t, std::string>> moves;   // (frames, keys) after the prefix
    long long score = 0;
};

bool dead(const Game& g) { return g.player.life <= 0 || g.player.state == 200 || g.gameMode != 1; }

}  // namespace

int main(int argc, char** argv) {
    std::string prefixPath, goalText, outPath, actionsText = "right,right+z,left,left+z,z,-";
    int step = 6, beam = 60, maxSegments = 400;
    long long targetX = -1;
    bool allowModeChange = false, keepArea = false;
    long long areaBonus = 0;
    int stageW = 0, stageL = 0, stageA = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "solve_replay: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--prefix") prefixPath = next();
        else if (a == "--goal") goalText = next();
        else if (a == "--out") outPath = next();
        else if (a == "--step") step = std::atoi(next().c_str());
        else if (a == "--beam") beam = std::atoi(next().c_str());
        else if (a == "--segments") maxSegments = std::atoi(next().c_str());
        else if (a == "--target-x") targetX = std::atoll(next().c_str());
        else if (a == "--actions") actionsText = next();
        else if (a == "--mode-change-ok") allowModeChange = true;
        else if (a == "--keep-area") keepArea = true;
        else if (a == "--stage") {
            if (std::sscanf(next().c_str(), "%d-%d-%d", &stageW, &stageL, &stageA) != 3) {
                std::cerr << "solve_replay: --stage needs W-L-A\n";
                return 2;
            }
        }
        else if (a == "--area-bonus") areaBonus = std::atoll(next().c_str());
        else {
            std::cerr << "usage: solve_replay --prefix FILE --goal CONDITIONS --out FILE [--step N] [--beam N]\n"
                         "       [--segments N] [--target-x X] [--actions a,b+c,...] [--mode-change-ok]\n"
                         "       [--keep-area] [--area-bonus N] [--stage W-L-A]\n";
            return 2;
        }
    }
    if (prefixPath.empty() || goalText.empty() || outPath.empty()) {
        std::cerr << "solve_replay: --prefix, --goal and --out are needed\n";
        return 2;
    }
    std::ifstream in(prefixPath);
    std::stringstream buf;
    buf << in.rdbuf();
    Replay prefix;
    std::string error;
    if (!parseReplay(buf.str(), prefixPath, prefix, error)) {
        std::cerr << "solve_replay: " << error << "\n";
        return 2;
    }
    const std::vector<Condition> goal = parseGoal(goalText);
    std::vector<std::string> actionNames;
    {
        std::stringstream ss(actionsText);
        std::string n;
        while (std::getline(ss, n, ',')) actionNames.push_back(n);
    }
    std::vector<KeySet> actions;
    for (const std::string& n : actionNames) actions.push_back(keysOf(n));

    QuietKit kit(makeHeadlessKit());
    auto start = std::make_shared<Game>(newGame(&kit, prefix.hasSeed ? prefix.seed : 1));
    if (!startGame(*start)) {
        std::cerr << "solve_replay: the kit did not start (run from assets/)\n";
        return 2;
    }
    if (stageW > 0) {
        // As the game's own --stage option: the intro of that area, as if the title had started it.
        Game& g = *start;
        g.stageWorld = stageW, g.stageLevel = stageL, g.stageArea = stageA;
        g.gameMode = 10, g.lives = 2, g.checkpointsPassed = 0, g.modeTimer = 0, g.stageReady = 0;
    }
    for (const ReplayRun& r : prefix.runs)
        for (int32_t f = 0; f < r.frames; ++f) {
            kit.setReplayKeys(&r.keys);
            updateFrame(*start);
        }
    std::cerr << "prefix: " << prefix.totalFrames() << " frames, world x " << valueOf(*start, "worldX") << "\n";

    auto scoreOf = [&](const Game& g) {
        long long x = valueOf(g, "worldX");
        long long s = targetX >= 0 ? -std::llabs(targetX - x) : x;
        return s + areaBonus * g.stageArea;
    };

    std::vector<Node> level = {Node{start, {}, scoreOf(*start)}};
    Node found, lastBest = level[0];
    bool ok = false;
    for (int seg = 0; seg < maxSegments && !ok && !level.empty(); ++seg) {
        std::vector<Node> next;
        for (const Node& n : level) {
            for (size_t a = 0; a < actions.size() && !ok; ++a) {
                auto g = std::make_shared<Game>(*n.game);
                bool died = false;
                int32_t frames = 0;
                for (int f = 0; f < step; ++f) {
                    kit.setReplayKeys(&actions[a]);
                    updateFrame(*g);
                    ++frames;
                    if (holds(*g, goal)) {
                        found = Node{g, n.moves, 0};
                        found.moves.push_back({frames, actionNames[a]});
                        ok = true;
                        break;
                    }
                    if ((dead(*g) && !(allowModeChange && g->gameMode != 1 && g->player.life > 0)) ||
                        (keepArea && g->stageArea != start->stageArea)) {
                        died = true;
                        break;
                    }
                }
                if (ok || died) continue;
                Node c{g, n.moves, scoreOf(*g)};
                if (!c.moves.empty() && c.moves.back().second == actionNames[a]) c.moves.back().first += frames;
                else c.moves.push_back({frames, actionNames[a]});
                next.push_back(std::move(c));
            }
        }
        std::stable_sort(next.begin(), next.end(), [](const Node& x, const Node& y) { return x.score > y.score; });
        std::set<std::tuple<int, int, int, int, int, int, int>> seen;
        level.clear();
        for (Node& n : next) {
            const Game& g = *n.game;
            auto key = std::make_tuple(static_cast<int>(valueOf(g, "worldX") / 400), g.player.y / 400,
                                       g.player.vx / 200, g.player.vy / 300, g.player.onGround, g.stageArea,
                                       g.player.state);
            if (!seen.insert(key).second) continue;
            level.push_back(std::move(n));
            if (static_cast<int>(level.size()) >= beam) break;
        }
        if (!level.empty()) lastBest = level[0];
        if (seg % 10 == 0 && !level.empty())
            std::cerr << "segment " << seg << ": best world x " << valueOf(*level[0].game, "worldX") << ", area "
                      << level[0].game->stageArea << ", " << level.size() << " nodes\n";
    }
    if (!ok) {
        std::cerr << "solve_replay: no way found\n";
        found = lastBest;
        std::cerr << "writing the best attempt instead\n";
    }
    Replay out = prefix;
    out.expects.clear();
    for (const auto& [frames, names] : found.moves) {
        if (!out.runs.empty() && keysOf(names) == out.runs.back().keys) out.runs.back().frames += frames;
        else out.runs.push_back({frames, keysOf(names)});
    }
    std::ofstream o(outPath);
    o << formatReplay(out);
    std::cerr << "wrote " << outPath << ": " << out.totalFrames() << " frames" << (ok ? "" : " (goal not met)") << "\n";
    return ok ? 0 : 1;
}
