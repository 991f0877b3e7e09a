#include "program/startup.h"

#include "game/game.h"
#include "platform/kit.h"
#include "program/load_assets.h"

bool startGame(Game& g, Kit& kit) {
    kit.setScreenMode(480, 420, 16, 60);
    kit.setWindowIcon(127);
    kit.setWindowed(1);
    kit.setWindowTitle("Pelkin 2");
    kit.setLogFileEnabled(0);
    if (kit.kitInit() == -1) return false;
    loadAssets(g, kit);
    kit.setFontSize(16);
    kit.setFontThickness(4);
    return true;
}
