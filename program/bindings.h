// The player's bindings below the game: the program turns the keys and pad
// buttons the player holds into the game's own keys before it builds the
// frame's input, so the game and its replays only ever see the game's keys,
// whatever the settings. The window's own actions (pause, fullscreen,
// screenshot) go to the kit.
#pragma once
#include <cstdint>

#include "platform/keys.h"
#include "platform/window_control.h"
#include "save/settings.h"

// The game's key an action's slot gives: the key the default settings have
// in that slot (Up, Z, Up for the three jump keys, say), as a replay names
// it; 0 for actions the game does not see.
int32_t gameKeyOfSlot(int32_t action, int32_t slot);
// The same for a pad button: what the pad gave the game before it could be
// bound (the south button Z, the d-pad and the stick the arrows, Start Enter).
int32_t gameKeyOfPadSlot(int32_t action, int32_t slot);

// The game's keys for what is held: each held key or pad button bound to an
// action gives that action's game key; keys bound to nothing pass through
// (the digits of the title, Escape) unless they are one of the game's action
// keys, which only their bindings give. With the default settings the result
// equals the keyboard and pad as the game has always read them.
KeySet gameKeysOf(const DeviceState& held, const Settings& settings);

// The window's keys of the settings.
WindowKeys windowKeysOf(const Settings& settings);

// One of the action's keys or pad buttons is held now and was not before.
bool actionNewlyPressed(const DeviceState& now, const DeviceState& before, const Settings& settings, int32_t action);
// Whether a key (or pad button) is bound to any action.
bool keyIsBound(const Settings& settings, int32_t key);
bool padButtonIsBound(const Settings& settings, int32_t button);
