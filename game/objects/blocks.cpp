// The block pass: the player stands on blocks, bumps them from below and is
// stopped at their sides; each kind then does what it does when stood on,
// bumped or touched (coins, items, fragments, hint windows, launches,
// switches and traps).
#include <cstdint>

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/off_stage.h"
#include "game/wrappers.h"
#include "game/objects/objects.h"
#include "game/stage/stage.h"

namespace {

constexpr int32_t kBlockSize = 3000;   // collision box; tiles sit 2900 apart
constexpr int kClearLiftSlot = 20;     // the lift a stage-clear switch drops
constexpr int kSwitchSpawnSlot = 3;    // the spawn point a bar switch retunes

void stopMusic(Game& g) { stopSound(g, g.currentBgm); }

// The generous zone around a coin or the stage-clear switch in which the
// player counts as touching it; the fleeing block watches the same zone.
bool inTouchZone(const Player& p, int32_t sx, int32_t sy) {
    return sy - 2400 < p.y && p.y < sy + 4600 && sx - 400 < p.x + p.width && p.x < sx + kBlockSize;
}

// The rotating bars of one variant turn to another.
void retuneBars(Game& g, int32_t from, int32_t to) {
    Enemies& e = g.enemies;
    for (int j = 0; j < kEnemySlots; ++j)
        if ((e.type[j] == kEnemyFireBar || e.type[j] == kEnemyFireBarReverse) && e.variant[j] == from)
            e.variant[j] = to;
}

// An item rising out of a block: the sound, and the rise time written on the
// slot the next creation fills (it stays there even when nothing is created).
void prepareEmerge(Game& g) {
    playSoundEffect(g, g.assets.sound.brockkinoko);
    g.enemies.emerge[slotIndex(g.nextEnemy, kEnemyRotation)] = 16;
}

void releaseItem(Game& g, int32_t x, int32_t y, int32_t type, int32_t variant) {
    prepareEmerge(g);
    spawnEnemy(g, x, y, 0, 0, type, variant);
}

// Stepping on the P-switch turns every block but the invisible coin blocks
// into coins, the ground included.
void pressPSwitch(Game& g, int32_t i) {
    Blocks& b = g.blocks;
    g.player.vy = 0;
    b.x[i] = kOffStageSpent;
    playSoundEffect(g, g.assets.sound.pswitch);
    for (int j = 0; j < kBlockSlots; ++j)
        if (b.type[j] != kBlockHidden) b.type[j] = kBlockCoin;
    stopMusic(g);
}

void launchFromPad(Game& g, int32_t i) {
    Player& p = g.player;
    int32_t& content = g.blocks.content[i];
    playSoundEffect(g, g.assets.sound.jumpBlock);
    p.vy = -1500;
    p.state = kStateLaunchedUp;
    p.stateTimer = 0;
    if (content == 0) {
        content = 1;   // the pad shows itself from now on
    } else if (content >= 2) {
        // A visible pad that gives a plain high jump.
        p.state = kStateNormal;
        p.vy = -1600;
        content = 3;
    }
}

// Standing on the block (or whatever the kind does instead of carrying).
void topTest(Game& g, int32_t i, int32_t sx, int32_t sy) {
    Player& p = g.player;
    if (!(sx + 500 < p.x + p.width && p.x < sx + 2500 && sy < p.y + p.height &&
          p.y + p.height < sy + kBlockSize && p.vy >= -100))
        return;
    switch (g.blocks.type[i]) {
        case kBlockCrumbling: breakBlock(g, i); break;
        case kBlockPSwitch: pressPSwitch(g, i); break;
        case kBlockJumpPad: launchFromPad(g, i); break;
        case kBlockFallThrough: break;   // the player falls through from above
        case kBlockSpring:          // spring: thrown up out of the view
            p.vy = -2400;
            p.state = kStateLaunchedFatal;
            noteHarm(g, kHarmBlock, kBlockSpring);
            p.stateTimer = 0;
            break;
        default:           // carried, sunk one pixel into the block
            p.vy = 0;
            p.onGround = 1;
            p.y = sy - p.height + 100;
            break;
    }
}

// Hitting the block from below; returns whether it was bumped.
bool bottomTest(Game& g, int32_t i, int32_t sx, int32_t sy) {
    Player& p = g.player;
    Blocks& b = g.blocks;
    if (p.state == kStatePipe || b.type[i] == kBlockJumpPad) return false;
    if (!(sx + 1200 < p.x + p.width && p.x < sx + 1800 && sy - 400 < p.y && p.y < sy + 2600 && p.vy <= 0))
        return false;
    p.y = sy + 3200;
    if (p.vy < 0) p.vy = (-p.vy * 2) / 3;   // bounces down at two thirds
    switch (b.type[i]) {
        case kBlockBrick: breakBlock(g, i); break;
        case kBlockQuestion:
            coinPop(g, i);
            b.type[i] = kBlockUsed;
            break;
        case kBlockHidden:
            coinPop(g, i);
            p.y = sy + 3200;
            b.type[i] = kBlockUsed;
            break;
        case kBlockStinging:   // a block that hurts the head, whatever the protection
            noteHarm(g, kHarmBlock, kBlockStinging);
            p.life -= 1;
            p.speechId = 3;
            p.speechTimer = 30;
            break;
        default: break;
    }
    return true;
}

void sideTests(Game& g, int32_t i, int32_t sx, int32_t sy) {
    Player& p = g.player;
    const int32_t type = g.blocks.type[i];
    if (type == kBlockHidden || type == kBlockHiddenFountain || type == kBlockTrick || type == kBlockJumpPad) return;
    if (g.blocks.x[i] < -20000) return;   // broken or collected just now
    const bool level = sy + 1300 < p.y + p.height && p.y < sy + 1000;
    if (level && sx < p.x + p.width && p.x < sx + 1000 && p.vx >= 0) {
        p.vx = 0;
        p.x = sx - p.width;
    }
    if (level && sx + 1000 < p.x + p.width && p.x < sx + kBlockSize && p.vx <= 0) {
        p.vx = 0;
        p.x = sx + kBlockSize;
    }
}

void touchTests(Game& g, int32_t i, int32_t sx, int32_t sy) {
    Blocks& b = g.blocks;
    Player& p = g.player;
    if (b.type[i] == kBlockCoin && inTouchZone(p, sx, sy)) {
        b.x[i] = kOffStageTaken;
        playSoundEffect(g, g.assets.sound.coin);
    }
    if (b.type[i] == kBlockClearSwitch && inTouchZone(p, sx, sy)) {
        // The stage-clear switch: the bridge lift drops, the clear walk starts.
        b.x[i] = kOffStageTaken;
        g.lifts.motion[kClearLiftSlot] = 1;
        g.lifts.triggered[kClearLiftSlot] = 1;
        stopMusic(g);
        p.state = kStateLastCastleWalk;
        p.stateTimer = 0;
        playSoundEffect(g, g.assets.sound.clear4);
    }
}

void openHintWindow(Game& g, int32_t id, int32_t height) {
    g.hintId = id;
    g.hintWindowHeight = height;
    g.hintTimer = 15;
    g.hintState = kHintOpening;
}

// The fleeing block keeps its top 42 pixels above the rising player's
// head; a bump makes the dodging one jump aside, the plain one pay a coin.
void fleeingBlock(Game& g, int32_t i, int32_t sx, int32_t sy, bool bumped) {
    Blocks& b = g.blocks;
    const Player& p = g.player;
    if (b.type[i] != kBlockFleeing) return;
    if (b.content[i] == 0 && inTouchZone(p, sx, sy) && p.vy <= 0) b.y[i] = g.scrollY + p.y - 4200;
    if (!bumped) return;
    if (b.content[i] == 1) {
        // The dodging block jumps one block away from the player's side.
        if (sx - 400 < p.x + p.width && p.x < sx)
            b.x[i] += 3000;
        else if (sx <= p.x + p.width && p.x < sx + kBlockSize)
            b.x[i] -= 3000;
    } else {
        coinPop(g, i);
        b.type[i] = kBlockUsed;
    }
}

// The blocks that give out what they hold when bumped, and are used then.
void itemBlockBumped(Game& g, int32_t i) {
    Blocks& b = g.blocks;
    const int32_t& content = b.content[i];
    switch (b.type[i]) {
        case kBlockEnemyItem:
            prepareEmerge(g);
            switch (content) {
                case 0: spawnEnemy(g, b.x[i], b.y[i], 0, 0, kEnemyWalker, 0); break;
                case 1: spawnEnemy(g, b.x[i], b.y[i], 0, 0, kEnemyJumper, 0); break;
                case 3:
                case 10: spawnEnemy(g, b.x[i], b.y[i], 0, 0, kItemFireFlower, 0); break;
                case 4:
                    g.enemies.emerge[slotIndex(g.nextEnemy, kEnemyRotation)] = 20;
                    spawnEnemy(g, b.x[i] - 400, b.y[i] - 1600, 0, 0, kEnemyGrabber, 0);
                    break;
                default: break;
            }
            break;
        case kBlockMushroom:
            if (content == 0) releaseItem(g, b.x[i], b.y[i], kItemMushroom, 0);
            else if (content == 2) releaseItem(g, b.x[i], b.y[i], kItemMushroom, 2);
            else if (content == 3) releaseItem(g, b.x[i], b.y[i], kItemPoison, 1);
            break;
        case kBlockDudMushroom: releaseItem(g, b.x[i], b.y[i], kItemMushroom, 1); break;
        case kBlockHopper: releaseItem(g, b.x[i], b.y[i], kItemHopper, 0); break;
        default: return;
    }
    b.type[i] = kBlockUsed;
}

// A hidden fountain, once bumped, is an endless item block: one item every
// 16 frames while on screen, from the frame it is found.
void fountainBlock(Game& g, int32_t i, bool bumped) {
    Blocks& b = g.blocks;
    if (b.type[i] == kBlockHiddenFountain && bumped) {
        b.type[i] = kBlockFountain;
        b.timer[i] = 999;
    }
    if (b.type[i] == kBlockFountain && b.x[i] - g.scrollX >= 0) {
        b.timer[i] += 1;
        if (b.timer[i] > 15) {
            b.timer[i] = 0;
            releaseItem(g, b.x[i], b.y[i], kItemPoison, 1);
        }
    }
}

// A coin brick, once bumped, is a coin fountain: twenty coins, three frames
// apart, while on screen, from the frame it is bumped.
void coinBrick(Game& g, int32_t i, bool bumped) {
    Blocks& b = g.blocks;
    if (b.type[i] == kBlockCoinBrick && bumped) {
        b.type[i] = kBlockCoinPayout;
        b.timer[i] = 999;
        b.coinCount[i] = 0;
    }
    if (b.type[i] == kBlockCoinPayout && b.x[i] - g.scrollX >= 0 && b.coinCount[i] < 20) {
        b.timer[i] += 1;
        if (b.timer[i] > 2) {
            b.timer[i] = 0;
            b.coinCount[i] += 1;
            coinPop(g, i);
        }
    }
}

// The trick block: poison, a coin and then a crumbling block, or (content
// 10) the first switch of a pair when the switches stand at 1.
void trickBlockBumped(Game& g, int32_t i) {
    Blocks& b = g.blocks;
    if (b.type[i] != kBlockTrick) return;
    int32_t& content = b.content[i];
    if (content == 0) {
        releaseItem(g, b.x[i], b.y[i], kItemPoison, 1);
        b.type[i] = kBlockUsed;
    } else if (content == 2) {
        coinPop(g, i);
        b.type[i] = kBlockCrumbling;
        content = 0;
    } else if (content == 10) {
        if (g.switchState == 1) {
            b.type[i] = kBlockSwitchA;
            content = 2;
            g.switchState = 0;
            playSoundEffect(g, g.assets.sound.pswitch);
            retuneBars(g, 105, 110);
        } else {
            coinPop(g, i);
            b.type[i] = kBlockUsed;
        }
    }
}

// The switch blocks: one that sprouts a P switch above it, the bar switch,
// and the pair that sets the common switch state.
void switchBlockBumped(Game& g, int32_t i) {
    Blocks& b = g.blocks;
    const int32_t& content = b.content[i];
    if (b.type[i] == kBlockSwitchSprout) {
        b.type[i] = kBlockUsed;
        addBlock(g, b.x[i] / 100, b.y[i] / 100 - 29, kBlockPSwitch);   // one row up
        playSoundEffect(g, g.assets.sound.brockkinoko);
    }
    if (b.type[i] == kBlockBarSwitch) {
        playSoundEffect(g, g.assets.sound.pswitch);
        retuneBars(g, 101, 120);
        b.type[i] = kBlockUsed;
    }
    if (b.type[i] == kBlockSwitchA && content != 1) {
        g.switchState = 0;
        playSoundEffect(g, g.assets.sound.pswitch);
    }
    if (b.type[i] == kBlockSwitchB && content != 2) {
        g.switchState = 1;
        playSoundEffect(g, g.assets.sound.pswitch);
        if (content == 1) {
            retuneBars(g, 105, 110);
            g.enemySpawns.variant[kSwitchSpawnSlot] = 105;
        }
    }
}

// The hint block opens its window (the sliding one only once); the fake
// one breaks.
void hintBlockBumped(Game& g, int32_t i) {
    Blocks& b = g.blocks;
    int32_t& content = b.content[i];
    if (b.type[i] == kBlockHint) {
        playSoundEffect(g, g.assets.sound.hintBlock);
        if (content <= 100) {
            openHintWindow(g, content, content + 299);
        } else if (content == 540) {
            openHintWindow(g, 100, 400);
            content = 541;   // this window opens only once
        }
    }
    if (b.type[i] == kBlockFakeHint) breakBlock(g, i);
}

// What each special kind does, in this order. Each reads the kind as it is
// now, so a kind changed by an earlier one is seen by the later ones: a
// hidden fountain runs from the frame it is found, a trick block that turns
// into a switch is pressed at once.
void reactions(Game& g, int32_t i, int32_t sx, int32_t sy, bool bumped) {
    fleeingBlock(g, i, sx, sy, bumped);
    if (bumped) itemBlockBumped(g, i);
    fountainBlock(g, i, bumped);
    coinBrick(g, i, bumped);
    if (bumped) trickBlockBumped(g, i);
    if (bumped) switchBlockBumped(g, i);
    if (bumped) hintBlockBumped(g, i);
}

}  // namespace

void removeBlock(Game& g, int32_t i) {
    if (i < 0 || i >= kBlockSlots) return;
    g.blocks.x[i] = kOffStageTaken;
}

void breakBlock(Game& g, int32_t i) {
    if (i < 0 || i >= kBlockSlots) return;
    playSoundEffect(g, g.assets.sound.brockbreak);
    const int32_t x = g.blocks.x[i] + 1200, y = g.blocks.y[i] + 1200;
    static constexpr int32_t kSpeeds[4][2] = {{300, -1000}, {-300, -1000}, {240, -1400}, {-240, -1400}};
    for (const auto& v : kSpeeds) spawnEffect(g, x, y, v[0], v[1], 160, 1000, 1000, 1, 120);
    removeBlock(g, i);
}

void coinPop(Game& g, int32_t i) {
    if (i < 0 || i >= kBlockSlots) return;
    playSoundEffect(g, g.assets.sound.coin);
    spawnEffect(g, g.blocks.x[i] + 10, g.blocks.y[i], 0, -800, 40, 3000, 3000, 0, 16);
}

void updateBlocks(Game& g) {
    Blocks& b = g.blocks;
    Player& p = g.player;
    for (int32_t i = 0; i < kBlockSlots; ++i) {
        const int32_t sx = b.x[i] - g.scrollX;
        const int32_t sy = b.y[i] - g.scrollY;
        if (!(sx + kBlockSize >= -3010 && sx <= 63000)) continue;

        if (p.state == kStateGiant) {
            // The giant breaks every block he overlaps, whatever its kind.
            if (sx < p.x + p.width && p.x < sx + kBlockSize && sy < p.y + p.height && p.y < sy + kBlockSize)
                breakBlock(g, i);
        } else if (p.state != kStateLaunchedUp && p.state != kStateDying) {
            bool bumped = false;
            const int32_t type = b.type[i];
            if (type != kBlockCoin && type != kBlockClearSwitch && type != kBlockDecor) {
                if (type != kBlockHidden && type != kBlockHiddenFountain && type != kBlockTrick) topTest(g, i, sx, sy);
                // Standing, or starting a jump this frame, never bumps a block.
                if (p.onGround != 1 && p.jumpTimer < 10) bumped = bottomTest(g, i, sx, sy);
                sideTests(g, i, sx, sy);
            }
            touchTests(g, i, sx, sy);
            reactions(g, i, sx, sy, bumped);
        }

        // Switch looks follow the common switch state; a sliding hint block
        // waits 40 frames, then slides left 5 pixels a frame.
        if (b.type[i] == kBlockSwitchA) {
            if (g.switchState == 0) b.type[i] = kBlockSwitchB;
        } else if (b.type[i] == kBlockSwitchB) {
            if (g.switchState == 1) b.type[i] = kBlockSwitchA;
        }
        if (b.type[i] == kBlockHint && b.content[i] >= 500 && b.x[i] >= -6000) {
            if (b.content[i] <= 539)
                b.content[i] += 1;
            else
                b.x[i] -= 500;
        }
    }
}
