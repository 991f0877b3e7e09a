#include "program/cause_names.h"

#include "game/kinds.h"

namespace {

struct Named {
    int32_t number;
    const char* name;
};

// One row for each enemy and item type the game has (see game/kinds.h).
constexpr Named kEnemies[] = {
    {kEnemyWalker, "walker"},
    {kEnemyShellWalker, "shell walker"},
    {kEnemyShell, "shell"},
    {kEnemyRiser, "riser"},
    {kEnemyJumper, "jumper"},
    {kEnemyBear, "bear"},
    {kEnemyGrabber, "grabber"},
    {kEnemyFlyer, "flyer"},
    {kEnemyBobber, "bobber"},
    {kEnemyLeaper, "leaper"},
    {kEnemyFireball, "fireball"},
    {kEnemyEater, "eater"},
    {kEnemyStander, "stander"},
    {kEnemyCloud, "cloud"},
    {kEnemyBiter, "biter"},
    {kEnemyBiterFed, "biter"},
    {kEnemyTopBiter, "biter from above"},
    {kEnemyTopBiterFed, "biter from above"},
    {kEnemySpitShot, "spit shot"},
    {kEnemyPolePillar, "pole pillar"},
    {kEnemyDropper, "dropper"},
    {kEnemyFireBar, "fire bar"},
    {kEnemyFireBarReverse, "fire bar"},
    {kEnemyGiant, "giant"},
    {kItemMushroom, "mushroom"},
    {kItemFireFlower, "fire flower"},
    {kItemPoison, "poison mushroom"},
    {kItemGem, "gem"},
    {kItemHopper, "hopper"},
    {kEnemyFalling, "falling bobber"},
    {kEnemyRunner, "runner"},
};

// Every block kind, by what the player sees of it.
constexpr Named kBlocks[] = {
    {kBlockBrick, "brick"},
    {kBlockQuestion, "question block"},
    {kBlockUsed, "used block"},
    {kBlockHidden, "hidden block"},
    {kBlockStinging, "stinging block"},
    {kBlockFleeing, "fleeing block"},
    {kBlockEnemyItem, "question block"},
    {kBlockMushroom, "question block"},
    {kBlockDudMushroom, "question block"},
    {kBlockHopper, "hopper block"},
    {kBlockHiddenFountain, "hidden block"},
    {kBlockFountain, "fountain block"},
    {kBlockCoinBrick, "coin brick"},
    {kBlockCoinPayout, "coin brick"},
    {kBlockTrick, "trick block"},
    {kBlockCrumbling, "crumbling block"},
    {kBlockSwitchSprout, "switch block"},
    {kBlockJumpPad, "jump pad"},
    {kBlockFallThrough, "fall-through block"},
    {kBlockSpring, "spring"},
    {kBlockBarSwitch, "fire bar switch"},
    {kBlockSwitchA, "switch"},
    {kBlockSwitchB, "switch"},
    {kBlockClearSwitch, "clear switch"},
    {kBlockDecor, "block"},
    {kBlockPillar, "pillar"},
    {kBlockHint, "hint block"},
    {kBlockFakeHint, "hint block"},
    {kBlockPSwitch, "switch"},
    {kBlockCoin, "coin"},
};

// The fixtures the player can meet, by kind.
constexpr Named kFixtures[] = {
    {kFixtureSidePipe, "pipe"},
    {kFixturePipe, "pipe"},
    {kFixtureFallingRow, "falling ceiling"},
    {kFixtureFallingBlock, "falling ground"},
    {kFixtureRiserZone, "riser"},
    {kFixtureSinkerZone, "sinking riser"},
    {kFixtureSurpriseZone, "surprise"},
    {kFixtureCloudSpeechZone, "cloud"},
    {kFixtureCloudZone, "clouds"},
    {kFixtureSplitZone, "splitting stone"},
    {kFixtureSpitter, "spitter"},
    {kFixtureWall, "wall"},
    {kFixtureGoal, "goal pole"},
};

template <size_t N>
std::string lookUp(const Named (&table)[N], int32_t number, const char* otherwise) {
    for (const Named& row : table)
        if (row.number == number) return row.name;
    return otherwise;
}

}  // namespace

std::string causeLabel(DeathCause c) {
    switch (c.kind) {
    case kCauseEnemy: return lookUp(kEnemies, c.number, "enemy");
    case kCauseBlock: return lookUp(kBlocks, c.number, "block");
    case kCauseFixture: return lookUp(kFixtures, c.number, "trap");
    case kCauseLift: return c.number == 2 || c.number == 3 ? "belt" : "lift";
    case kCausePipe: return "pipe";
    case kCauseFall: return "fall";
    case kCauseLava: return "lava";
    case kCauseTimeOut: return "time out";
    case kCauseGiveUp: return "giving up";
    default: return "something else";
    }
}
