/*
 * Turns a death cause into the label shown for it. The cause's kind picks the route: enemies,
 * blocks and fixtures are found by number in their own tables, falling back to a general name for
 * the kind, while lifts are split into belts and lifts by number. Pipes, falls, lava, time outs
 * and giving up each have a fixed label, and any other kind gets a catch-all. Every label is
 * written through NC_ with the context "cause", and each table row pairs a game number with its
 * label.
 */
#include "program/cause_names.h"

#include "game/kinds.h"
#include "platform/shown_text.h"

namespace {

// One table row: a kind number from game/kinds.h and the label for it. Several rows may share a
// label.
struct Named {
    int32_t number;
    const char* name;
};

// One row for each enemy and item type the game has (see game/kinds.h).
constexpr Named kEnemies[] = {
    {kEnemyWalker, NC_("cause", "walker")},
    {kEnemyShellWalker, NC_("cause", "shell walker")},
    {kEnemyShell, NC_("cause", "shell")},
    {kEnemyRiser, NC_("cause", "riser")},
    {kEnemyJumper, NC_("cause", "jumper")},
    {kEnemyBear, NC_("cause", "bear")},
    {kEnemyGrabber, NC_("cause", "grabber")},
    {kEnemyFlyer, NC_("cause", "flyer")},
    {kEnemyBobber, NC_("cause", "bobber")},
    {kEnemyLeaper, NC_("cause", "leaper")},
    {kEnemyFireball, NC_("cause", "fireball")},
    {kEnemyEater, NC_("cause", "eater")},
    {kEnemyStander, NC_("cause", "stander")},
    {kEnemyCloud, NC_("cause", "cloud")},
    {kEnemyBiter, NC_("cause", "biter")},
    {kEnemyBiterFed, NC_("cause", "biter")},
    {kEnemyTopBiter, NC_("cause", "biter from above")},
    {kEnemyTopBiterFed, NC_("cause", "biter from above")},
    {kEnemySpitShot, NC_("cause", "spit shot")},
    {kEnemyPolePillar, NC_("cause", "pole pillar")},
    {kEnemyDropper, NC_("cause", "dropper")},
    {kEnemyFireBar, NC_("cause", "fire bar")},
    {kEnemyFireBarReverse, NC_("cause", "fire bar")},
    {kEnemyGiant, NC_("cause", "giant")},
    {kItemMushroom, NC_("cause", "mushroom")},
    {kItemFireFlower, NC_("cause", "fire flower")},
    {kItemPoison, NC_("cause", "poison mushroom")},
    {kItemGem, NC_("cause", "gem")},
    {kItemHopper, NC_("cause", "hopper")},
    {kEnemyFalling, NC_("cause", "falling bobber")},
    {kEnemyRunner, NC_("cause", "runner")},
};

// Every block kind, by what the player sees of it.
constexpr Named kBlocks[] = {
    {kBlockBrick, NC_("cause", "brick")},
    {kBlockQuestion, NC_("cause", "question block")},
    {kBlockUsed, NC_("cause", "used block")},
    {kBlockHidden, NC_("cause", "hidden block")},
    {kBlockStinging, NC_("cause", "stinging block")},
    {kBlockFleeing, NC_("cause", "fleeing block")},
    {kBlockEnemyItem, NC_("cause", "question block")},
    {kBlockMushroom, NC_("cause", "question block")},
    {kBlockDudMushroom, NC_("cause", "question block")},
    {kBlockHopper, NC_("cause", "hopper block")},
    {kBlockHiddenFountain, NC_("cause", "hidden block")},
    {kBlockFountain, NC_("cause", "fountain block")},
    {kBlockCoinBrick, NC_("cause", "coin brick")},
    {kBlockCoinPayout, NC_("cause", "coin brick")},
    {kBlockTrick, NC_("cause", "trick block")},
    {kBlockCrumbling, NC_("cause", "crumbling block")},
    {kBlockSwitchSprout, NC_("cause", "switch block")},
    {kBlockJumpPad, NC_("cause", "jump pad")},
    {kBlockFallThrough, NC_("cause", "fall-through block")},
    {kBlockSpring, NC_("cause", "spring")},
    {kBlockBarSwitch, NC_("cause", "fire bar switch")},
    {kBlockSwitchA, NC_("cause", "switch")},
    {kBlockSwitchB, NC_("cause", "switch")},
    {kBlockClearSwitch, NC_("cause", "clear switch")},
    {kBlockDecor, NC_("cause", "block")},
    {kBlockPillar, NC_("cause", "pillar")},
    {kBlockHint, NC_("cause", "hint block")},
    {kBlockFakeHint, NC_("cause", "hint block")},
    {kBlockPSwitch, NC_("cause", "switch")},
    {kBlockCoin, NC_("cause", "coin")},
};

// The fixtures the player can meet, by kind.
constexpr Named kFixtures[] = {
    {kFixtureSidePipe, NC_("cause", "pipe")},
    {kFixturePipe, NC_("cause", "pipe")},
    {kFixtureFallingRow, NC_("cause", "falling ceiling")},
    {kFixtureFallingBlock, NC_("cause", "falling ground")},
    {kFixtureRiserZone, NC_("cause", "riser")},
    {kFixtureSinkerZone, NC_("cause", "sinking riser")},
    {kFixtureSurpriseZone, NC_("cause", "surprise")},
    {kFixtureCloudSpeechZone, NC_("cause", "cloud")},
    {kFixtureCloudZone, NC_("cause", "clouds")},
    {kFixtureSplitZone, NC_("cause", "splitting stone")},
    {kFixtureSpitter, NC_("cause", "spitter")},
    {kFixtureWall, NC_("cause", "wall")},
    {kFixtureGoal, NC_("cause", "goal pole")},
};

// The table's length N is deduced from the array, so one function serves three tables of different
// lengths.
template <size_t N>
std::string lookUp(const Named (&table)[N], int32_t number, const char* otherwise) {
    // A linear scan in which the first matching row wins. Numbers that share a label, such as both
    // biter kinds, give the same text, so the label alone cannot tell them apart.
    for (const Named& row : table)
        if (row.number == number) return row.name;
    // A number missing from the table gets the kind's general word, never the number itself.
    return otherwise;
}

}  // namespace

// The const char* labels become a std::string on return.
std::string causeLabel(DeathCause c) {
    switch (c.kind) {
    // For example, an enemy number that is in no row of kEnemies comes back as "enemy".
    case kCauseEnemy: return lookUp(kEnemies, c.number, NC_("cause", "enemy"));
    case kCauseBlock: return lookUp(kBlocks, c.number, NC_("cause", "block"));
    // Fixtures fall back to "trap" rather than "fixture", matching the sort names used on the
    // record screen.
    case kCauseFixture: return lookUp(kFixtures, c.number, NC_("cause", "trap"));
    // Lift numbers 2 and 3 are named "belt" and every other number "lift". For example, 2 gives
    // "belt" and 4 gives "lift".
    case kCauseLift: return c.number == 2 || c.number == 3 ? NC_("cause", "belt") : NC_("cause", "lift");
    // These kinds carry no number that changes their label, so c.number is ignored for them.
    case kCausePipe: return NC_("cause", "pipe");
    case kCauseFall: return NC_("cause", "fall");
    case kCauseLava: return NC_("cause", "lava");
    case kCauseTimeOut: return NC_("cause", "time out");
    case kCauseGiveUp: return NC_("cause", "giving up");
    // Any kind not listed above, including values not known to this switch, is labelled "something
    // else".
    default: return NC_("cause", "something else");
    }
}
