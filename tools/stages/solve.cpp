// pelkin_solve: finds keys that play the game to a goal, and remakes the
// committed replays of tests/replays/ from their recipes.
//
// From the state a replay so far leaves, the beam search of search/ (see
// search/beam_search.h) tries short runs of held keys (right, jump, wait,
// down...) layer by layer, keeps the most advanced distinct states, and stops
// at the first state that meets the goal.
//
// Run it from assets/ (the game's files), like the game:
//
//   pelkin_solve --recipes ../tools/stages/recipes.txt --out-dir ../tests/replays [NAME...]
//       remakes the named replays (all when none is named); see recipes.txt
//   pelkin_solve --prefix FILE --goal COND [--goal COND...] --out FILE [options]
//       one search: the prefix replay, then the keys found; with no prefix it
//       starts at the title (or at --stage W-L-A, the intro of that area)
//
// A condition is KEY=V, KEY!=V, KEY>=V or KEY<=V (several joined by ',' in one
// --goal all hold together). KEY is a short name (area mode level world state
// x y life ready ending checkpoints; x is the player's x in the world) or any
// key of the game's trace (player.onGround, stageArea, ...).
//
// Search options (also the words after "with" in a recipe, as NAME=VALUE):
//   --avoid COND    drop a state where COND holds (repeatable)
//   --step N        frames per step (4)             --beam N    states kept per layer (500)
//   --steps N       layers at most (400)            --keys a,b  the key sets tried
//                                                   (-,right,right+z,left,left+z,z,down)
//   --progress KEY  what counts as progress (x)     --target-x X   progress is nearness to world x X
//   --xmax X        no more progress past world x X --area-bonus N progress + N per area number
//   --fall-y Y      a falling player below y Y is lost (38000; raise it for floors under the ground)
//   --seed N        when the prefix has none (1)    --stage W-L-A  start in that area (after its intro)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/step.h"
#include "game/game.h"
#include "game/stage/catalogue.h"
#include "platform/backends.h"
#include "platform/kit.h"
#include "program/media.h"
#include "program/driver.h"
#include "program/frame.h"
#include "program/replay_cursor.h"
#include "search/beam_search.h"
#include "search/condition.h"

namespace {

// ---------------------------------------------------------------- frames ----

// The headless kit with the canvas and sounds its frames draw into and play.
struct FrameRunner {
    std::unique_ptr<Media> media = std::make_unique<Media>();
    std::unique_ptr<Kit> kit = makeHeadlessKit();
};

// The one place this tool runs a whole frame of the game with `keys` held:
// the program's own frame (step, sounds, picture, pacing), so that the
// replays and their trace are the program's. The search (search/) steps the
// game alone.
void stepFrame(Game& g, FrameRunner& p, const KeySet& keys) { runFrame(g, *p.kit, *p.media, frameInputOf(keys)); }

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "pelkin_solve: " << message << "\n";
    std::exit(2);
}

// ------------------------------------------------------------ conditions ----

// Any key a condition names: a short name, else a key of the game's trace.
int64_t valueOf(const Game& g, const std::string& key) {
    int64_t v = 0;
    if (gameKeyValue(g, key, v)) return v;
    for (const auto& [k, text] : traceValues(g, 0, {}))
        if (k == key) return std::atoll(text.c_str());
    fail("unknown key '" + key + "'");
}

bool holds(const Game& g, const Condition& c) { return conditionHolds(g, c, valueOf); }

bool holdsAll(const Game& g, const std::vector<Condition>& cs) { return allConditionsHold(g, cs, valueOf); }

Condition parseCond(const std::string& s, bool text = false) {
    Condition c;
    std::string error;
    if (!parseCondition(s, text, c, error)) fail(error);
    return c;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, sep))
        if (!part.empty()) out.push_back(part);
    return out;
}

KeySet keysOf(const std::string& names) {
    KeySet k;
    if (names == "-") return k;
    for (const std::string& n : split(names, '+')) {
        const int32_t code = keyNameToScanCode(n);
        if (code < 0) fail("unknown key '" + n + "'");
        k.down[code] = 1;
    }
    return k;
}

// ---------------------------------------------------------------- search ----

struct SearchSpec {
    std::vector<Condition> goal, avoid;
    int step = 4, beam = 500, steps = 400;
    std::vector<std::string> keys = {"-", "right", "right+z", "left", "left+z", "z", "down"};
    std::string progress = "x";
    int64_t targetX = -1, xmax = -1, areaBonus = 0, fallY = 38000;
    int stageWorld = 0, stageLevel = 0, stageArea = 0;   // --stage: start at that intro
};

// Sets one search option from its name and value; false for an unknown name.
bool setOption(SearchSpec& o, const std::string& name, const std::string& value) {
    auto number = [&]() -> int64_t {
        char* end = nullptr;
        const int64_t v = std::strtoll(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0') fail(name + " needs a number, not '" + value + "'");
        return v;
    };
    if (name == "goal") for (const std::string& c : split(value, ',')) o.goal.push_back(parseCond(c));
    else if (name == "avoid") for (const std::string& c : split(value, ',')) o.avoid.push_back(parseCond(c));
    else if (name == "step") o.step = static_cast<int>(number());
    else if (name == "beam") o.beam = static_cast<int>(number());
    else if (name == "steps") o.steps = static_cast<int>(number());
    else if (name == "keys") o.keys = split(value, ',');
    else if (name == "progress") o.progress = value;
    else if (name == "target-x") o.targetX = number();
    else if (name == "xmax") o.xmax = number();
    else if (name == "area-bonus") o.areaBonus = number();
    else if (name == "fall-y") o.fallY = number();
    else if (name == "stage") {
        if (std::sscanf(value.c_str(), "%d-%d-%d", &o.stageWorld, &o.stageLevel, &o.stageArea) != 3)
            fail("stage needs W-L-A, not '" + value + "'");
    } else return false;
    return true;
}

// A new game after `runs`: the title (or the intro of --stage), then the runs
// played as whole frames.
std::unique_ptr<Game> playRuns(FrameRunner& p, uint64_t seed, const SearchSpec& o,
                               const std::vector<ReplayRun>& runs) {
    auto g = std::make_unique<Game>(newGame(seed));
    if (!startGame(*g, *p.kit, *p.media)) fail("the game did not start (run from assets/)");
    if (o.stageWorld > 0) {
        // As the game's own --stage option: the intro of that area, as if the title had started it.
        enterStage(*g, {o.stageWorld, o.stageLevel, o.stageArea});
    }
    for (ReplayCursor cursor(runs); !cursor.done();) stepFrame(*g, p, cursor.next());
    return g;
}

// What counts as progress in a search, as its options say.
int64_t progressOf(const Game& g, const SearchSpec& o) {
    int64_t v = valueOf(g, o.progress);
    if (o.xmax >= 0 && v > o.xmax) v = o.xmax;
    if (o.targetX >= 0) v = -std::llabs(o.targetX - valueOf(g, "x"));
    return v + o.areaBonus * g.stageArea;
}

// The runs with the keys a search found after them.
std::vector<ReplayRun> runsAfter(const std::vector<ReplayRun>& runs, const std::vector<KeySet>& keySets,
                                 const std::vector<int32_t>& keys) {
    std::vector<ReplayRun> out = runs;
    for (const KeyRun& k : keyRunsOf(keys)) out.push_back({k.frames, keySets[k.keySet]});
    return out;
}

// Searches on from `runs` for keys that meet o.goal. On success appends the
// runs found and returns true; otherwise leaves the furthest attempt in
// `best` and returns false.
bool search(uint64_t seed, const SearchSpec& o, std::vector<ReplayRun>& runs, std::vector<ReplayRun>& best) {
    SearchOptions options;
    for (const std::string& k : o.keys) options.keySets.push_back(keysOf(k));
    options.step = o.step, options.beam = o.beam, options.steps = o.steps, options.fallY = o.fallY;
    options.goal = [&](const Game& g) { return holdsAll(g, o.goal); };
    if (!o.avoid.empty())
        options.avoid = [&](const Game& g) { return std::any_of(o.avoid.begin(), o.avoid.end(), [&](const Condition& c) { return holds(g, c); }); };
    options.progress = [&](const Game& g) { return progressOf(g, o); };

    FrameRunner runner;
    std::unique_ptr<Game> root = playRuns(runner, seed, o, runs);
    int64_t frames = 0;
    for (const ReplayRun& r : runs) frames += r.frames;
    std::cerr << "  from frame " << frames << " (area " << root->stageArea << ", x " << valueOf(*root, "x") << ")";
    const SearchResult found = beamSearch(*root, options);
    if (found.found) {
        runs = runsAfter(runs, options.keySets, found.keys);
        std::cerr << ": goal after frame " << frames + static_cast<int64_t>(found.keys.size()) << "\n";
        return true;
    }
    std::cerr << ": no way found (best " << o.progress << " " << (found.bestProgress & (kCommittedBonus - 1))
              << ")\n";
    best = runsAfter(runs, options.keySets, found.keys);
    return false;
}

// ---------------------------------------------------------------- replays ----

// The runs as replay lines ("12 right+z"), in the game's own notation.
std::string runLines(const std::vector<ReplayRun>& runs) {
    Replay r;
    r.runs = runs;
    std::string out;
    for (const std::string& line : split(formatReplay(r), '\n'))
        if (line[0] != '#' && line.rfind("pelkin-replay", 0) != 0) out += line + "\n";
    return out;
}

void writeFile(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp);
        out << text;
        if (!out.flush()) fail("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) fail("cannot write " + path);
}

using TraceRow = std::map<std::string, std::string>;

// The trace of the whole replay, one row per frame (frame 1 first), as the
// program writes it with --trace.
std::vector<TraceRow> traceOf(uint64_t seed, const std::vector<ReplayRun>& runs) {
    FrameRunner p;
    auto g = std::make_unique<Game>(newGame(seed));
    if (!startGame(*g, *p.kit, *p.media)) fail("the game did not start (run from assets/)");
    std::vector<TraceRow> rows;
    for (ReplayCursor cursor(runs); !cursor.done();) {
        stepFrame(*g, p, cursor.next());
        std::vector<std::string> sounds;
        for (int32_t h : p.media->started) sounds.push_back(p.media->sounds.name(h));
        const std::vector<std::pair<std::string, std::string>> values =
            traceValues(*g, static_cast<int64_t>(rows.size()) + 1, sounds);
        rows.emplace_back(values.begin(), values.end());
    }
    return rows;
}

int64_t num(const TraceRow& row, const std::string& key) { return std::atoll(row.at(key).c_str()); }

// #expect lines at the moments that show a replay's way: every area change,
// every start of play (where the player stands), the player's entering a pipe,
// a death, a throw out of the screen, the goal pole and the castle walks, and
// the end of play (the ending or the next intro).
std::vector<std::string> eventLines(const std::vector<TraceRow>& trace) {
    std::vector<std::string> out;
    for (size_t i = 1; i < trace.size(); ++i) {
        const TraceRow &prev = trace[i - 1], &cur = trace[i];
        const std::string f = cur.at("frame");
        const bool playing = num(cur, "gameMode") == 1;
        if (cur.at("stageArea") != prev.at("stageArea") && playing)
            out.push_back("#expect " + f + " stageArea=" + cur.at("stageArea"));
        if (num(cur, "stageReady") == 1 && num(prev, "stageReady") == 0 && playing)
            out.push_back("#expect " + f + " player.x=" + cur.at("player.x") + " player.y=" + cur.at("player.y") +
                          " scrollX=" + cur.at("scrollX"));
        const int64_t st = num(cur, "player.state");
        if (st != num(prev, "player.state") && (st == 3 || st == 100 || st == 200 || st == 300 || st == 301) &&
            playing) {
            std::string line = "#expect " + f + " player.state=" + cur.at("player.state");
            if (st == 200 && num(cur, "player.speechTimer") > 0) line += " player.speechId=" + cur.at("player.speechId");
            out.push_back(line);
        }
        const int64_t mode = num(cur, "gameMode");
        if (mode != num(prev, "gameMode") && (mode == 2 || mode == 10) && num(prev, "gameMode") == 1)
            out.push_back("#expect " + f + " gameMode=" + cur.at("gameMode"));
    }
    return out;
}

struct Step {
    int line = 0;
    std::string text;   // for messages
    bool search = false;
    ReplayRun run;        // keys FRAMES KEYS
    SearchSpec options;
};

struct Expectation {
    int line = 0;
    enum Kind { First, Events } kind = First;
    std::vector<Condition> conds;   // First: the frame where all of them first hold
};

struct Recipe {
    std::string name, about;
    int line = 0;
    uint64_t seed = 1;
    std::vector<Step> steps;
    std::vector<Expectation> expects;
    std::vector<std::string> end;   // KEY or KEY=VALUE
};

std::vector<Recipe> readRecipes(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail("cannot read " + path);
    std::vector<Recipe> out;
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        const std::string where = path + ":" + std::to_string(n) + ": ";
        const size_t hash = text.find('#');
        const std::string body = hash == std::string::npos ? text : text.substr(0, hash);
        std::vector<std::string> w = split(body, ' ');
        if (w.empty()) continue;
        if (w[0] == "replay") {
            if (w.size() != 2) fail(where + "replay NAME");
            out.push_back({});
            out.back().name = w[1];
            out.back().line = n;
            continue;
        }
        if (out.empty()) fail(where + "a recipe begins with 'replay NAME'");
        Recipe& r = out.back();
        if (w[0] == "about") {
            // The text as written, up to the end of the line ('#' included).
            if (w.size() < 2) fail(where + "about TEXT");
            r.about = text.substr(text.find(w[1], text.find("about") + 5));
        } else if (w[0] == "seed" && w.size() == 2) {
            r.seed = std::strtoull(w[1].c_str(), nullptr, 10);
        } else if (w[0] == "keys") {
            if (w.size() != 3 || std::atoi(w[1].c_str()) <= 0) fail(where + "keys FRAMES KEYS");
            Step s;
            s.line = n;
            s.text = w[1] + " " + w[2];
            s.run = {std::atoi(w[1].c_str()), keysOf(w[2])};
            r.steps.push_back(s);
        } else if (w[0] == "search") {
            Step s;
            s.line = n;
            s.text = body;
            s.search = true;
            std::string part = "goal";
            for (size_t i = 1; i < w.size(); ++i) {
                if (w[i] == "avoid" || w[i] == "with") {
                    part = w[i];
                } else if (part == "with") {
                    const size_t eq = w[i].find('=');
                    if (eq == std::string::npos || !setOption(s.options, w[i].substr(0, eq), w[i].substr(eq + 1)))
                        fail(where + "unknown search option '" + w[i] + "'");
                } else {
                    setOption(s.options, part, w[i]);
                }
            }
            if (s.options.goal.empty()) fail(where + "a search needs a goal");
            r.steps.push_back(s);
        } else if (w[0] == "expect") {
            Expectation e;
            e.line = n;
            if (w.size() == 2 && w[1] == "events") e.kind = Expectation::Events;
            for (size_t i = 1; i < w.size() && e.kind == Expectation::First; ++i) e.conds.push_back(parseCond(w[i], true));
            if (e.kind == Expectation::First && e.conds.empty()) fail(where + "expect events, or expect COND...");
            r.expects.push_back(e);
        } else if (w[0] == "end") {
            r.end.assign(w.begin() + 1, w.end());
        } else {
            fail(where + "unknown line '" + w[0] + "'");
        }
    }
    return out;
}

bool holdsIn(const TraceRow& row, const Condition& c) {
    auto it = row.find(c.key);
    if (it == row.end()) fail("expect: '" + c.key + "' is not a key of the trace");
    const int64_t v = std::atoll(it->second.c_str());
    if (c.op == "=") return it->second == c.text;
    if (c.op == "!=") return v != c.value;
    if (c.op == ">=") return v >= c.value;
    return v <= c.value;
}

// Plays a recipe through: its keys, its searches, then the #expect lines from
// the trace of the finished replay. Returns the replay's text, or "" when a
// search found no way (the furthest attempt is then written to `failedPath`).
std::string make(const Recipe& r, const std::string& failedPath) {
    // Keys are written as the recipe spells them, the keys found in the
    // game's own notation.
    std::vector<ReplayRun> runs;
    std::string lines;
    for (const Step& s : r.steps) {
        if (!s.search) {
            runs.push_back(s.run);
            lines += s.text + "\n";
            continue;
        }
        const size_t before = runs.size();
        std::cerr << r.name << ": " << s.text.substr(0, s.text.find_last_not_of(' ') + 1);
        std::vector<ReplayRun> best;
        if (!search(r.seed, s.options, runs, best)) {
            writeFile(failedPath, "pelkin-replay 1\nseed " + std::to_string(r.seed) + "\n" + runLines(best));
            std::cerr << r.name << ": the search of line " << s.line << " found no way; its furthest attempt is in "
                      << failedPath << "\n";
            return "";
        }
        lines += runLines({runs.begin() + static_cast<std::ptrdiff_t>(before), runs.end()});
    }
    const std::vector<TraceRow> trace = traceOf(r.seed, runs);
    if (trace.empty()) fail(r.name + ": the recipe plays no frames");
    std::vector<std::string> expects;
    for (const Expectation& e : r.expects) {
        if (e.kind == Expectation::Events) {
            for (const std::string& l : eventLines(trace)) expects.push_back(l);
            continue;
        }
        auto at = std::find_if(trace.begin(), trace.end(), [&](const TraceRow& row) {
            return std::all_of(e.conds.begin(), e.conds.end(), [&](const Condition& c) { return holdsIn(row, c); });
        });
        if (at == trace.end()) {
            std::cerr << r.name << ": the expectation of line " << e.line << " never holds\n";
            return "";
        }
        std::string line = "#expect " + at->at("frame");
        for (const Condition& c : e.conds) line += " " + c.key + "=" + at->at(c.key);
        expects.push_back(line);
    }
    std::stable_sort(expects.begin(), expects.end(), [](const std::string& a, const std::string& b) {
        return std::atoll(a.c_str() + 8) < std::atoll(b.c_str() + 8);   // after "#expect "
    });
    if (!r.end.empty()) {
        const TraceRow& last = trace.back();
        std::string line = "#expect end";
        for (const std::string& e : r.end) {
            const size_t eq = e.find('=');
            const std::string key = e.substr(0, eq);
            if (!last.count(key)) fail(r.name + ": '" + key + "' is not a key of the trace");
            if (eq != std::string::npos && last.at(key) != e.substr(eq + 1)) {
                std::cerr << r.name << ": at the end " << key << " is " << last.at(key) << ", not " << e.substr(eq + 1)
                          << "\n";
                return "";
            }
            line += " " + key + "=" + last.at(key);
        }
        expects.push_back(line);
    }
    std::string text = "pelkin-replay 1\nseed " + std::to_string(r.seed) + "\n";
    if (!r.about.empty()) text += "# " + r.about + "\n";
    text += "# frames  keys held during them\n" + lines;
    for (const std::string& l : expects) text += l + "\n";
    return text;
}

int runRecipes(const std::string& path, const std::string& outDir, const std::vector<std::string>& names) {
    const std::vector<Recipe> recipes = readRecipes(path);
    for (const std::string& n : names)
        if (std::none_of(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == n; }))
            fail("no recipe '" + n + "' in " + path);
    int failures = 0;
    for (const Recipe& r : recipes) {
        if (!names.empty() && std::find(names.begin(), names.end(), r.name) == names.end()) continue;
        const std::string target = outDir + "/" + r.name + ".replay";
        const std::string text = make(r, (std::filesystem::temp_directory_path() / (r.name + ".failed.replay")).string());
        if (text.empty()) {
            ++failures;
            continue;
        }
        writeFile(target, text);
        std::cout << "wrote " << target << "\n";
    }
    return failures ? 1 : 0;
}

int usage() {
    std::cerr << "usage: pelkin_solve --recipes FILE --out-dir DIR [NAME...]\n"
                 "       pelkin_solve [--prefix FILE] --goal COND... --out FILE [--avoid COND] [--step N] [--beam N]\n"
                 "                    [--steps N] [--keys a,b+c,...] [--progress KEY] [--target-x X] [--xmax X]\n"
                 "                    [--area-bonus N] [--fall-y Y] [--seed N] [--stage W-L-A]\n"
                 "Run from assets/. See the top of tools/stages/solve.cpp.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string recipes, outDir, prefixPath, outPath;
    std::vector<std::string> names;
    SearchSpec o;
    uint64_t seed = 1;
    bool hasSeed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) != 0) {
            names.push_back(a);
            continue;
        }
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        if (a == "--recipes") recipes = v;
        else if (a == "--out-dir") outDir = v;
        else if (a == "--prefix") prefixPath = v;
        else if (a == "--out") outPath = v;
        else if (a == "--seed") seed = std::strtoull(v.c_str(), nullptr, 10), hasSeed = true;
        else if (!setOption(o, a.substr(2), v)) return usage();
    }
    if (!recipes.empty()) {
        if (outDir.empty()) return usage();
        return runRecipes(recipes, outDir, names);
    }
    if (o.goal.empty() || outPath.empty() || !names.empty()) return usage();

    Replay prefix;
    if (!prefixPath.empty()) {
        std::ifstream in(prefixPath);
        if (!in) fail("cannot read " + prefixPath);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!parseReplay(text.str(), prefixPath, prefix, error)) fail(error);
    }
    if (prefix.hasSeed && !hasSeed) seed = prefix.seed;
    std::vector<ReplayRun> runs = prefix.runs, best;
    if (o.stageWorld > 0 && runs.empty()) {
        // The search begins where play does: the intro runs first, with no keys.
        FrameRunner p;
        std::unique_ptr<Game> g = playRuns(p, seed, o, {});
        const KeySet none;
        int32_t intro = 0;
        while (!(g->gameMode == 1 && g->stageReady == 1) && intro < 1000) stepFrame(*g, p, none), ++intro;
        if (intro > 0) runs.push_back({intro, KeySet{}});
    }
    std::cerr << "search";
    const bool found = search(seed, o, runs, best);
    const std::string head = "pelkin-replay 1\nseed " + std::to_string(seed) + "\n";
    if (!found) {
        writeFile(outPath + ".best", head + runLines(best));
        std::cerr << "the furthest attempt is in " << outPath << ".best\n";
        return 1;
    }
    writeFile(outPath, head + runLines(runs));
    std::cerr << "wrote " << outPath << "\n";
    return 0;
}
