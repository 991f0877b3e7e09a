// Building an area: the row table applied in order into the world tables,
// the map copied into tileMap; and the stage start's pick of the area.
#include "game/game.h"
#include "game/wrappers.h"
#include "game/stage/area_text.h"
#include "game/stage/catalogue.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"

namespace {

int32_t musicHandle(const Game& g, int32_t id) {
    switch (static_cast<MusicId>(id)) {
        case MusicId::Dungeon: return g.assets.sound.dungeon;
        case MusicId::Star4: return g.assets.sound.star4;
        case MusicId::Castle: return g.assets.sound.castle;
        case MusicId::Field: break;
    }
    return g.assets.sound.field;
}

int32_t& counterOf(Game& g, int32_t id) {
    switch (static_cast<CounterId>(id)) {
        case CounterId::Lift: return g.nextLift;
        case CounterId::Fixture: return g.nextFixture;
        case CounterId::Spawn: return g.nextEnemySpawn;
        case CounterId::Backdrop: return g.nextBackdrop;
        case CounterId::Block: break;
    }
    return g.nextBlock;
}

// The slot an object row writes: its fixed slot, or the one its counter names
// (wrapped first if a row left the counter past the table).
int32_t rowSlot(const AreaRow& r, int32_t counter, int capacity) {
    return r.slot >= 0 ? r.slot : slotIndex(counter, capacity);
}

// A fixture row into its slot; the counter advances.
void placeFixture(Game& g, const AreaRow& r) {
    Fixtures& f = g.fixtures;
    const int32_t i = rowSlot(r, g.nextFixture, kFixtureSlots);
    f.x[i] = r.arg[0];
    f.y[i] = r.arg[1];
    f.width[i] = r.arg[2];
    f.height[i] = r.arg[3];
    f.kind[i] = r.arg[4];
    f.variant[i] = r.get(kFieldVariant);
    f.state[i] = r.get(kFieldState);
    if (r.has(kFieldCounter)) f.counter[i] = r.get(kFieldCounter);
    g.nextFixture += 1;
}

// A lift row into its slot, not yet triggered; the counter advances.
void placeLift(Game& g, const AreaRow& r) {
    Lifts& l = g.lifts;
    const int32_t i = rowSlot(r, g.nextLift, kLiftSlots);
    l.x[i] = r.arg[0];
    l.y[i] = r.arg[1];
    l.width[i] = r.arg[2];
    l.motion[i] = r.get(kFieldMotion);
    l.kind[i] = r.get(kFieldKind);
    l.special[i] = r.get(kFieldSpecial);
    l.vy[i] = r.get(kFieldVy);
    l.ay[i] = r.get(kFieldAy);
    l.speed[i] = r.get(kFieldSpeed);
    l.dir[i] = r.get(kFieldDir);
    l.counter[i] = r.get(kFieldCounter);
    l.triggered[i] = 0;
    g.nextLift += 1;
}

// An enemy spawn row into its slot; the counter advances.
void placeSpawn(Game& g, const AreaRow& r) {
    EnemySpawns& s = g.enemySpawns;
    const int32_t i = rowSlot(r, g.nextEnemySpawn, kSpawnSlots);
    s.x[i] = r.arg[0];
    s.y[i] = r.arg[1];
    s.type[i] = r.arg[2];
    s.variant[i] = r.get(kFieldVariant);
    if (r.has(kFieldHold)) s.hold[i] = r.get(kFieldHold);
    if (r.has(kFieldCooldown)) s.cooldown[i] = r.get(kFieldCooldown);
    g.nextEnemySpawn += 1;
}

// A backdrop row into its slot.
void placeBackdrop(Game& g, const AreaRow& r) {
    const int32_t i = rowSlot(r, g.nextBackdrop, kBackdropSlots);
    g.backdrops.x[i] = r.arg[0];
    g.backdrops.y[i] = r.arg[1];
    g.backdrops.kind[i] = r.arg[2];
    g.nextBackdrop += 1;   // the one scripted placement that wraps
    if (g.nextBackdrop >= kBackdropSlots) g.nextBackdrop = 0;
}

void applyRow(Game& g, const AreaRow& r) {
    switch (r.kind) {
        case RowKind::Music: switchMusic(g, musicHandle(g, r.arg[0])); break;
        case RowKind::Theme: g.stageTheme = r.arg[0]; break;
        case RowKind::Scroll: g.scrollLimit = r.arg[0]; break;
        case RowKind::Start:
            g.player.x = r.arg[0];
            g.player.y = r.arg[1];
            break;
        case RowKind::StartInArea:
            if (g.stageArea == r.arg[0]) {
                g.player.x = r.arg[1];
                g.player.y = r.arg[2];
            }
            break;
        case RowKind::Block:
            g.blocks.content[slotIndex(g.nextBlock, kBlockSlots)] = r.get(kFieldContent);
            addBlock(g, r.arg[0] / 100, r.arg[1] / 100, r.arg[2]);
            break;
        case RowKind::Fixture: placeFixture(g, r); break;
        case RowKind::Lift: placeLift(g, r); break;
        case RowKind::Spawn: placeSpawn(g, r); break;
        case RowKind::Backdrop: placeBackdrop(g, r); break;
        case RowKind::Advance: counterOf(g, r.arg[0]) += 1; break;
        case RowKind::Set: counterOf(g, r.arg[0]) = r.arg[1]; break;
        case RowKind::Area: g.stageArea = r.arg[0]; break;
        case RowKind::Bonus: g.bonusReturn = r.arg[0]; break;
        case RowKind::BonusReturn:
            if (g.bonusReturn == 1) {
                g.bonusReturn = 0;
                g.player.x = r.arg[0];
                g.player.y = r.arg[1];
                g.checkpointsPassed = 0;
            }
            break;
    }
}

}  // namespace

void applyArea(Game& g, const AreaDefinition& area) {
    for (const AreaRow& r : area.rows) applyRow(g, r);
    for (int r = 0; r < kMapRows; ++r)
        for (int c = 0; c < kMapColumns; ++c) g.tileMap[r][c] = area.cell(r, c);
}

void loadStageDefinition(Game& g) {
    g.scrollLimit = 360000;
    // A key without an area leaves everything as it is, so the builder
    // builds the previous map again with nothing scripted.
    if (const AreaDefinition* d = findAreaDefinition(areaSetOf(g), {g.stageWorld, g.stageLevel, g.stageArea}))
        applyArea(g, *d);
}
