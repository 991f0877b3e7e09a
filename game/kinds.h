// Names for the numbers the game's data and passes share: the game modes,
// the hint window's phases, the player's states, block, fixture and lift
// kinds, enemy and item types and the enemies' physics modes. The numbers are
// the data's values (the area files, the traces and the replays'
// expectations use them), so each name keeps its number.
#pragma once
#include <cstdint>

enum GameMode : int32_t {
    kModePlay = 1,
    kModeEnding = 2,
    kModeIntro = 10,    // shows the lives for 30 frames
    kModeTitle = 100,
};

enum HintPhase : int32_t {
    kHintClosed = 0,
    kHintOpening = 1,   // the window grows downward
    kHintText = 2,      // the text is shown (one frame; the key wait follows)
    kHintClosing = 3,   // the top edge moves down
};

// player.state. Below 10 the player moves by the keys; above, a timeline
// drives him.
enum PlayerState : int32_t {
    kStateNormal = 0,
    kStateGiant = 1,
    kStateLaunchedUp = 2,       // off the top of the view into the area above
    kStateLaunchedFatal = 3,    // off the top of the view to his death
    kStateFreeMoveLimit = 9,    // the last state that walks and stays on screen
    kStatePipe = 100,
    kStateDying = 200,
    kStateGoalPole = 300,
    kStateLastCastleWalk = 301, // towards the ending
    kStateCastleWalk = 302,     // towards the next world
    kStatePipeDeath = 2000,
};

// blocks.type
enum BlockKind : int32_t {
    kBlockBrick = 1,
    kBlockQuestion = 2,
    kBlockUsed = 3,
    kBlockHidden = 7,           // invisible, solid from below only
    kBlockStinging = 10,        // bumped, it hurts
    kBlockFleeing = 100,        // flees upward, or jumps aside (content 1)
    kBlockEnemyItem = 101,      // lets out an enemy or a bad item by its content
    kBlockMushroom = 102,
    kBlockDudMushroom = 103,    // a mushroom that does nothing
    kBlockHopper = 104,         // lets out a hopping item that stings
    kBlockHiddenFountain = 110, // invisible; bumped, becomes a fountain of items
    kBlockFountain = 111,
    kBlockCoinBrick = 112,      // bumped, becomes a pay-out of twenty coins
    kBlockCoinPayout = 113,
    kBlockTrick = 114,          // a question block or invisible, by its content
    kBlockCrumbling = 115,      // breaks when landed on
    kBlockSwitchSprout = 116,   // bumped, a P-switch grows on it
    kBlockJumpPad = 117,
    kBlockFallThrough = 118,    // the player falls through it from above
    kBlockSpring = 120,
    kBlockBarSwitch = 124,      // lengthens the fire bars
    kBlockSwitchA = 130,
    kBlockSwitchB = 131,
    kBlockClearSwitch = 140,    // touched, clears the stage
    kBlockDecor = 141,
    kBlockPillar = 142,
    kBlockHint = 300,
    kBlockFakeHint = 301,
    kBlockPSwitch = 400,
    kBlockCoin = 800,
};

// fixtures.kind (the ones the passes single out)
enum FixtureKind : int32_t {
    kFixtureSidePipe = 40,
    kFixturePipe = 50,
    kFixtureFallingRow = 51,
    kFixtureFallingBlock = 52,
    kFixtureRiserZone = 100,    // 100 to 105: trigger zones, not solid
    kFixtureZoneFirst = 100,
    kFixtureSinkerZone = 101,
    kFixtureSurpriseZone = 102, // by its variant: an enemy jumps out, a gem, the way on
    kFixtureCloudSpeechZone = 103,
    kFixtureCloudZone = 104,    // sends five clouds
    kFixtureSplitZone = 105,    // the stepping stone splits
    kFixtureSpitter = 180,
    kFixtureWall = 200,         // solid although above 100
    kFixtureGoal = 300,
    kFixtureCheckpoint = 500,   // touched, counts as passed
};

// lifts.kind (the ones the lift pass singles out)
enum LiftKind : int32_t {
    kLiftCrumbling = 1,         // breaks in two when landed on
    kLiftBeltLeft = 2,          // conveyors: carry the player, to his death after 100 frames
    kLiftBeltRight = 3,
    kLiftFallingNear = 11,      // falls, twice as fast, once the player comes near
    kLiftBouncy = 12,           // never lets the player stand
};

// enemies.type
enum EnemyType : int32_t {
    kEnemyWalker = 0,
    kEnemyShellWalker = 1,
    kEnemyShell = 2,
    kEnemyRiser = 3,            // variant 0 rises, 1 sinks
    kEnemyJumper = 4,
    kEnemyBear = 5,
    kEnemyGrabber = 6,
    kEnemyFlyer = 7,
    kEnemyBobber = 8,
    kEnemyLeaper = 9,
    kEnemyFireball = 10,
    kEnemyEater = 30,
    kEnemyStander = 31,
    kEnemyCloud = 79,
    kEnemyBiter = 80,
    kEnemyBiterFed = 81,
    kEnemyTopBiter = 82,
    kEnemyTopBiterFed = 83,
    kEnemySpitShot = 84,         // what a spitter throws
    kEnemyPolePillar = 85,
    kEnemyDropper = 86,
    kEnemyFireBar = 87,
    kEnemyFireBarReverse = 88,
    kEnemyGiant = 90,
    kEnemyLastFoe = 99,         // types above are items (up to kItemLast)
    kItemFirst = 100,
    kItemMushroom = 100,
    kItemFireFlower = 101,
    kItemPoison = 102,
    kItemGem = 105,
    kItemHopper = 110,
    kEnemyFalling = 151,        // a stomped bobber (numbered among the items: touched, it is taken)
    kItemLast = 199,
    kEnemyRunner = 200,
};

// enemies.physics: how the enemy pass moves an enemy besides its walk and its
// type's own motion. Every mode above 0 is pushed and meets the terrain.
enum EnemyPhysics : int32_t {
    kPhysicsNone = 0,       // moves only as its type moves it; meets nothing
    kPhysicsFalls = 1,      // falls, lands on blocks, fixtures and lifts (as created)
    kPhysicsThrown = 2,     // falls through everything
    kPhysicsStands = 4,     // meets blocks and fixtures, never falls
    kPhysicsLeaps = 5,      // the same, and its own fall is never capped
    kPhysicsSprung = 30,    // held at a spring's height for good, never falls
};
