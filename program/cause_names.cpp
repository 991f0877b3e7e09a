#include "program/cause_names.h"

#include "game/kinds.h"

namespace {

std::string enemyName(int32_t type) {
    switch (type) {
    case kEnemyWalker: return "walker";
    case kEnemyShellWalker: return "shell walker";
    case kEnemyShell: return "shell";
    case kEnemyRiser: return "riser";
    case kEnemyJumper: return "jumper";
    case kEnemyBear: return "bear";
    case kEnemyGrabber: return "grabber";
    case kEnemyFlyer: return "flyer";
    case kEnemyBobber: return "bobber";
    case kEnemyLeaper: return "leaper";
    case kEnemyFireball: return "fireball";
    case kEnemyEater: return "eater";
    case kEnemyStander: return "stander";
    case kEnemyCloud: return "cloud";
    case kEnemyBiter: case kEnemyBiterFed: return "biter";
    case kEnemyTopBiter: case kEnemyTopBiterFed: return "biter from above";
    case kEnemySpitShot: return "spit shot";
    case kEnemyPolePillar: return "pole pillar";
    case kEnemyDropper: return "dropper";
    case kEnemyFireBar: case kEnemyFireBarReverse: return "fire bar";
    case kEnemyGiant: return "giant";
    case kItemMushroom: return "mushroom";
    case kItemFireFlower: return "fire flower";
    case kItemPoison: return "poison mushroom";
    case kItemGem: return "gem";
    case kItemHopper: return "hopper";
    case kEnemyFalling: return "falling bobber";
    case kEnemyRunner: return "runner";
    default: return "enemy " + std::to_string(type);
    }
}

std::string blockName(int32_t kind) {
    switch (kind) {
    case kBlockStinging: return "stinging block";
    case kBlockSpring: return "spring";
    case kBlockHopper: return "hopper block";
    default: return "block " + std::to_string(kind);
    }
}

std::string fixtureName(int32_t kind) {
    switch (kind) {
    case kFixtureFallingRow: return "falling row";
    case kFixtureFallingBlock: return "falling block";
    case kFixturePipe: case kFixtureSidePipe: return "pipe";
    case kFixtureSpitter: return "spitter";
    default: return "trap " + std::to_string(kind);
    }
}

}  // namespace

std::string causeLabel(DeathCause c) {
    switch (c.kind) {
    case kCauseEnemy: return enemyName(c.number);
    case kCauseBlock: return blockName(c.number);
    case kCauseFixture: return fixtureName(c.number);
    case kCauseLift: return c.number == 2 || c.number == 3 ? "belt" : "lift";
    case kCausePipe: return "pipe";
    case kCauseFall: return "fall";
    case kCauseLava: return "lava";
    case kCauseTimeOut: return "time out";
    case kCauseGiveUp: return "giving up";
    default: return "something else";
    }
}
