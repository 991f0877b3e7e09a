// The start-up sequence on a kit.
#pragma once

class Kit;
struct Game;

// Configures the window (480 x 420, "Pelkin 2"), starts the kit, loads the
// pictures and sounds and sets the default font. False when the kit fails to
// start (it has said why in one line).
bool startGame(Game& g, Kit& kit);
