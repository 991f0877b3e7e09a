// The stage catalogue: a set of areas named by their keys and grouped into
// stages (the shipped set built into the program parsed once, at first use);
// entering a stage, building an area.
#include "game/stage/catalogue.h"

#include "game/game.h"
#include "game/kinds.h"
#include "game/stage/area_text.h"
#include "game/stage/stage.h"
#include "platform/text_fields.h"

// Makes one catalogue area per definition, in list order. The area's key is the definition's world
// and level plus its first area number, or 0 when it lists none. Stages are created the first time
// their world and level appear. For example, definitions for 1-1 (areas {0}), 1-1 (areas {2}) and
// 1-2 give stages "1-1" and "1-2", and the three areas get stage indices 0, 0 and 1.
AreaSet makeAreaSet(std::vector<AreaDefinition> definitions, std::vector<std::string> files) {
    AreaSet out;
    out.definitions = std::move(definitions);
    out.files = std::move(files);
    // Keeps one file name per definition: a shorter list is padded with empty names and a longer
    // one is cut.
    out.files.resize(out.definitions.size());
    for (const AreaDefinition& d : out.definitions) {
        CatalogueArea a;
        a.key = {d.world, d.level, d.areas.empty() ? 0 : d.areas[0]};
        a.name = areaKeyName(a.key);
        // Points into out.definitions, which is not changed after this loop; moving the set moves
        // the vector's storage along with it.
        a.definition = &d;
        a.stage = -1;
        // There is no break here, but stages are unique by world and level, so at most one of them
        // matches.
        for (size_t s = 0; s < out.stages.size(); ++s)
            if (out.stages[s].world == d.world && out.stages[s].level == d.level) a.stage = static_cast<int32_t>(s);
        if (a.stage < 0) {
            a.stage = static_cast<int32_t>(out.stages.size());
            out.stages.push_back({std::to_string(d.world) + "-" + std::to_string(d.level), d.world, d.level});
        }
        out.areas.push_back(std::move(a));
    }
    return out;
}

const AreaSet& builtInAreaSet() {
    // A function-local static is built once, on the first call. A text that parseArea refuses is
    // skipped, so definitions and file names stay in step and hold only the parsed areas.
    static const AreaSet set = [] {
        std::vector<AreaDefinition> all;
        std::vector<std::string> files;
        const std::vector<std::string_view>& texts = stageAreaTexts();
        for (size_t i = 0; i < texts.size(); ++i) {
            AreaDefinition d;
            std::string error;
            if (parseArea(texts[i], stageAreaTextName(i), d, error)) {
                all.push_back(std::move(d));
                files.push_back(stageAreaTextName(i));
            }
        }
        return makeAreaSet(std::move(all), std::move(files));
    }();
    return set;
}

// Uses the game's own set when Game::areas is set, else the built-in one.
const AreaSet& areaSetOf(const Game& g) { return g.areas ? *g.areas : builtInAreaSet(); }

const std::vector<AreaDefinition>& stageAreas() { return builtInAreaSet().definitions; }

std::string areaKeyName(AreaKey key) {
    return std::to_string(key.world) + "-" + std::to_string(key.level) + "-" + std::to_string(key.area);
}

bool parseAreaKey(std::string_view text, AreaKey& out) {
    // "1-2-1" gives {1, 2, 1} and "1-2" gives {1, 2, 0}. Any other number of parts, an empty part,
    // or a number outside 0..999 makes the whole text fail and leaves out unchanged.
    const std::vector<std::string_view> parts = splitList(text, '-');
    if (parts.size() != 2 && parts.size() != 3) return false;
    // A missing third part leaves n[2] at 0, which becomes the area number.
    int64_t n[3] = {0, 0, 0};
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].empty() || parts[i][0] == '-' || !parseInteger(parts[i], 0, 999, n[i])) return false;
    out = {static_cast<int32_t>(n[0]), static_cast<int32_t>(n[1]), static_cast<int32_t>(n[2])};
    return true;
}

const std::vector<CatalogueStage>& catalogueStages() { return builtInAreaSet().stages; }
const std::vector<CatalogueArea>& catalogueAreas() { return builtInAreaSet().areas; }

int32_t catalogueAreaIndex(AreaKey key) { return catalogueAreaIndex(builtInAreaSet(), key); }

// This is a linear search over the areas in play order, so when two definitions answer to the same
// key, the earlier one wins.
int32_t catalogueAreaIndex(const AreaSet& set, AreaKey key) {
    const std::vector<CatalogueArea>& areas = set.areas;
    // The first area that answers to the key, as the stage start picks it.
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i].definition->answers(key.world, key.level, key.area)) return static_cast<int32_t>(i);
    return -1;
}

// Searches only the built-in set, not a game's own set.
int32_t catalogueStageIndex(int32_t world, int32_t level) {
    const std::vector<CatalogueStage>& stages = catalogueStages();
    for (size_t i = 0; i < stages.size(); ++i)
        if (stages[i].world == world && stages[i].level == level) return static_cast<int32_t>(i);
    return -1;
}

// Returns the matched area's own name, so an alias key gives the name of the area that answers to
// it.
std::string catalogueAreaName(AreaKey key) {
    const int32_t i = catalogueAreaIndex(key);
    return i < 0 ? "" : catalogueAreas()[i].name;
}

const AreaDefinition* findAreaDefinition(AreaKey key) { return findAreaDefinition(builtInAreaSet(), key); }

const AreaDefinition* findAreaDefinition(const AreaSet& set, AreaKey key) {
    const int32_t i = catalogueAreaIndex(set, key);
    return i < 0 ? nullptr : set.areas[i].definition;
}

// stageReady 0 makes stepGame call startStage on the first play frame after the intro. The world
// tables are not touched here.
void enterStage(Game& g, AreaKey key) {
    g.stageWorld = key.world, g.stageLevel = key.level, g.stageArea = key.area;
    g.randomStageMode = 0;
    g.gameMode = kModeIntro, g.lives = 2, g.checkpointsPassed = 0, g.modeTimer = 0, g.stageReady = 0;
}

// stageReady 1 keeps stepGame from starting the stage again. checkpointsPassed 0 makes the
// checkpoint restart inside buildStage return at once, so the player and camera stay at the values
// set below.
void buildAreaAlone(Game& g, AreaKey key) {
    g.stageWorld = key.world, g.stageLevel = key.level, g.stageArea = key.area;
    g.gameMode = kModePlay, g.stageReady = 1, g.zoneGreeting = 0, g.stageTheme = 1;
    g.checkpointsPassed = 0, g.randomStageMode = 0;
    // Resets every player field first, so nothing from an earlier game survives beside the start
    // values written next.
    g.player = Player{};
    g.player.x = 5600, g.player.y = 32000, g.player.facing = 1, g.player.life = 1;
    g.player.width = 3000, g.player.height = 3600, g.player.onGround = 1;
    g.scrollX = 0, g.scrollY = 0, g.scrollTravel = 0, g.switchState = 0;
    // The clear must come first: it empties the tables and rewinds the slot counters (all but
    // nextLift) that buildStage's creators take slots from.
    clearWorldTables(g);
    buildStage(g);
}
