// The start-up sequence on a kit.
#pragma once

class Kit;
struct Game;
struct Media;

// Starts the kit (a window titled "Pelkin 2"), loads the pictures into the
// canvas and the sounds into the bank, hands the sounds to the kit and sets
// the default font. False when the kit fails to start (it has said why in
// one line).
bool startGame(Game& g, Kit& kit, Media& media);
