/*
 * Turns the game's state into JSON text. traceValues gathers the fixed trace fields as text pairs,
 * traceBody joins them into an object body with only the music name quoted, and traceJson wraps
 * that body in braces. dumpJson appends one object per world table after the same body, each
 * column a JSON array over every slot. Nothing here changes the game.
 */
#include "program/trace.h"

#include "game/game.h"
#include "program/load_assets.h"

namespace {

// Puts a backslash before each quote and backslash and wraps the text in quotes, e.g. a"b becomes
// "a\"b".
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> traceValues(const Game& g, int64_t frame,
                                                             const std::vector<std::string>& sounds) {
    // Each value is written as decimal digits through int64_t, so a true flag appears as 1.
    auto n = [](int64_t v) { return std::to_string(v); };
    const Player& p = g.player;
    // The music is kept as its file name, which traceBody quotes later.
    std::string music = soundFileName(g.assets, g.currentBgm);
    std::string soundList = "[";
    // The sounds are already a JSON array here, e.g. a.wav and b.wav give ["a.wav","b.wav"], so
    // traceBody writes it bare.
    for (size_t i = 0; i < sounds.size(); ++i) soundList += (i ? "," : "") + jsonString(sounds[i]);
    soundList += "]";
    // The order of these pairs is the order of the keys in every trace line and dump.
    return {
        {"frame", n(frame)}, {"gameMode", n(g.gameMode)}, {"modeTimer", n(g.modeTimer)},
        {"stageWorld", n(g.stageWorld)}, {"stageLevel", n(g.stageLevel)}, {"stageArea", n(g.stageArea)},
        {"stageReady", n(g.stageReady)}, {"stageTheme", n(g.stageTheme)}, {"lives", n(g.lives)},
        {"scrollX", n(g.scrollX)}, {"scrollTravel", n(g.scrollTravel)}, {"scrollLimit", n(g.scrollLimit)},
        {"checkpointsPassed", n(g.checkpointsPassed)}, {"switchState", n(g.switchState)},
        {"hintState", n(g.hintState)}, {"blackoutFrames", n(g.blackoutFrames)},
        {"endingRequest", n(g.endingRequest)},
        {"player.x", n(p.x)}, {"player.y", n(p.y)}, {"player.vx", n(p.vx)}, {"player.vy", n(p.vy)},
        {"player.width", n(p.width)}, {"player.height", n(p.height)}, {"player.state", n(p.state)},
        {"player.stateTimer", n(p.stateTimer)}, {"player.life", n(p.life)},
        {"player.onGround", n(p.onGround)}, {"player.facing", n(p.facing)},
        {"player.hurtTimer", n(p.hurtTimer)}, {"player.speechId", n(p.speechId)},
        {"player.speechTimer", n(p.speechTimer)}, {"nextBlock", n(g.nextBlock)},
        {"nextEnemy", n(g.nextEnemy)}, {"nextEffect", n(g.nextEffect)},
        {"music", music}, {"sounds", soundList},
    };
}

namespace {

// Without braces, so traceJson and dumpJson can each close or extend the same body.
std::string traceBody(const Game& g, int64_t frame, const std::vector<std::string>& sounds) {
    std::string out;
    for (const auto& [key, value] : traceValues(g, frame, sounds)) {
        if (!out.empty()) out += ",";
        out += jsonString(key) + ":";
        // Only music needs quoting: every other value is digits or the prebuilt sound array.
        out += (key == "music") ? jsonString(value) : value;
    }
    return out;
}

}  // namespace

std::string traceJson(const Game& g, int64_t frame, const std::vector<std::string>& sounds) {
    return "{" + traceBody(g, frame, sounds) + "}";
}

namespace {

// N comes from the array's type, so every slot is written, e.g. x holding 3, 0 and 7 gives
// "x":[3,0,7].
template <size_t N>
std::string field(const char* name, const int32_t (&values)[N]) {
    std::string out = jsonString(name) + ":[";
    for (size_t i = 0; i < N; ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out + "]";
}

// Joins prepared field texts with commas inside one named object, e.g.
// "lifts":{"x":[...],"y":[...]}.
std::string table(const char* name, std::initializer_list<std::string> fields) {
    std::string out = jsonString(name) + ":{";
    bool first = true;
    for (const std::string& f : fields) {
        out += (first ? "" : ",") + f;
        first = false;
    }
    return out + "}";
}

}  // namespace

// Each table is written as parallel columns, so slot i of an entity is the i-th element of every
// array in its table.
std::string dumpJson(const Game& g, int64_t frame, const std::vector<std::string>& sounds) {
    const Blocks& b = g.blocks;
    const Lifts& l = g.lifts;
    const Fixtures& f = g.fixtures;
    const Enemies& e = g.enemies;
    const EnemySpawns& s = g.enemySpawns;
    const Effects& x = g.effects;
    const Backdrops& d = g.backdrops;
    // The trace body opens the object, and the tables follow it before the single closing brace at
    // the end.
    std::string out = "{" + traceBody(g, frame, sounds);
    out += "," + table("blocks", {field("x", b.x), field("y", b.y), field("type", b.type), field("content", b.content),
                                  field("coinCount", b.coinCount), field("timer", b.timer)});
    out += "," + table("lifts", {field("x", l.x), field("y", l.y), field("width", l.width), field("vy", l.vy),
                                 field("ay", l.ay), field("motion", l.motion), field("triggered", l.triggered),
                                 field("dir", l.dir), field("speed", l.speed), field("counter", l.counter),
                                 field("special", l.special), field("kind", l.kind)});
    out += "," + table("fixtures", {field("x", f.x), field("y", f.y), field("width", f.width),
                                    field("height", f.height), field("kind", f.kind), field("variant", f.variant),
                                    field("state", f.state), field("counter", f.counter)});
    out += "," + table("enemies", {field("x", e.x), field("y", e.y), field("pushX", e.pushX), field("vy", e.vy),
                                   field("physics", e.physics), field("type", e.type), field("variant", e.variant),
                                   field("timer", e.timer), field("swing", e.swing), field("emerge", e.emerge),
                                   field("speechTimer", e.speechTimer), field("speechId", e.speechId),
                                   field("width", e.width), field("height", e.height), field("dir", e.dir),
                                   field("onGround", e.onGround)});
    out += "," + table("enemySpawns", {field("x", s.x), field("y", s.y), field("type", s.type), field("hold", s.hold),
                                       field("cooldown", s.cooldown), field("variant", s.variant)});
    out += "," + table("effects", {field("x", x.x), field("y", x.y), field("vx", x.vx), field("vy", x.vy),
                                   field("kind", x.kind), field("ay", x.ay), field("width", x.width),
                                   field("height", x.height), field("life", x.life)});
    out += "," + table("backdrops", {field("x", d.x), field("y", d.y), field("kind", d.kind)});
    return out + "}";
}
