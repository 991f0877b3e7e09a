// Helpers shared by the enemy pass and the per-type behaviours of enemies and
// items. The pass itself (updateEnemies) and the creators are in objects.h.
#pragma once
#include <cstdint>

struct Game;

// Item types are 100 to 199; everything else is an enemy.
inline bool isItemType(int32_t type) { return type >= 100 && type <= 199; }

// The per-frame behaviour of enemy i's type: sets its physics mode where the
// type has one, moves it or acts on the world, and returns its walking speed.
int32_t runEnemyBehaviour(Game& g, int32_t i);

// What follows a type's own stomp reaction.
enum class StompBounce { Common, Own, None };
// The type's own reaction to being jumped on; sy is the enemy's screen y when
// the stomp was found.
StompBounce stompEnemy(Game& g, int32_t i, int32_t sy);

// A resting shell set moving by the player walking into it.
void kickShell(Game& g, int32_t i);

// The height offset of the touch test: negative values make a type harmful
// from above as well.
int32_t touchOffset(const Game& g, int32_t i);

// The speech an enemy gives when its touch has brought the player's life to 0.
void sayKillSpeech(Game& g, int32_t i);

// What a collected item does to the player or the stage; x is where the item
// was (its slot is already cleared, so creations may reuse it).
void collectItem(Game& g, int32_t type, int32_t variant, int32_t x);

// The common "boxes meet" test used by shells, grabbers, eaters and the giant
// mushroom: does enemy j meet enemy i, with `reach` the depth below j's top
// that i's bottom may go (6300 for most, 4800 for the giant mushroom)?
bool enemiesMeet(const Game& g, int32_t i, int32_t j, int32_t reach);
