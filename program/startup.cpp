/*
 * Starts the kit, then loads the assets, hands the kit the sounds and sets the font; a failed
 * start loads nothing.
 */
#include "program/startup.h"

#include "game/game.h"
#include "platform/kit.h"
#include "program/load_assets.h"
#include "program/media.h"

bool startGame(Game& g, Kit& kit, Media& media) {
    if (!kit.start("Pelkin 2")) return false;
    loadAssets(g, media);
    kit.useSounds(media.sounds);
    media.canvas.setFontSize(16);
    media.canvas.setFontThickness(4);
    return true;
}
