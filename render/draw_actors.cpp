// The player, the enemies and items, and the fire bars.
#include <cmath>

#include "game/assets.h"
#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "render/draw.h"

// Dying and giant are tested before the ground check, so they win even on the ground. On the
// ground, walkFrame 0 gives cell 0 and any other value gives 1. Off the ground the cell is 2.
int32_t playerPictureCell(const Player& p) {
    if (p.state == kStateDying) return 3;
    if (p.state == kStateGiant) return 41;
    if (p.onGround == 1) return p.walkFrame == 0 ? 0 : 1;
    return 2;
}

void drawPlayer(Paint& d) {
    const Game& g = d.g;
    const Player& p = g.player;
    // Positions are in hundredths of a pixel. The mirror flag is cleared again after the call, so
    // later drawing is not flipped.
    if (p.facing == 0) d.mirrored = 1;   // the pictures face right
    drawPicture(d, p.x / 100, p.y / 100, sprite(g, playerPictureCell(p), kGroupPlayer));
    d.mirrored = 0;
}

namespace {

// drawEnemies skips these types and drawFireBars draws only these, so each slot is drawn by one of
// the two.
bool isFireBar(int32_t type) { return type == kEnemyFireBar || type == kEnemyFireBarReverse; }

void drawEnemy(Paint& d, int i) {
    const Game& g = d.g;
    const Enemies& e = g.enemies;
    const int32_t w = e.width[i] / 100, h = e.height[i] / 100;
    const int32_t t = e.type[i], v = e.variant[i];
    const int32_t sx = e.x[i] - d.viewX, sy = e.y[i] - d.viewY;
    // Only the left, top and bottom are tested. For example, an enemy 30 pixels wide at sx -6000
    // reaches -3000, which is at least -3010, so it is still drawn.
    if (!(sx + 100 * w >= -3010 && sy <= 51000 && sy + 100 * h >= -10)) return;
    const int32_t x = sx / 100, y = sy / 100;
    const int32_t black = d.canvas.colour(0, 0, 0);
    const int32_t row = themeRowOffset(g.stageTheme);

    d.mirrored = e.dir[i] == 1 ? 1 : 0;   // the pictures face left
    bool turnedOver = false;
    // A riser in variant 1, or a leaper while vy is positive, is drawn rotated by pi about an
    // offset of (13, 15). A picture of 0 is not drawn. Setting turnedOver stops the upright
    // picture below.
    if ((t == kEnemyRiser && v == 1) || (t == kEnemyLeaper && e.vy[i] > 0)) {
        turnedOver = true;
        const int32_t picture = sprite(g, t, kGroupEnemy);
        if (picture != 0) d.canvas.drawImageRotated(x + 13, y + 15, 1.0, 3.141592653589793, picture, 1, 0, 0);
    }
    if (t >= 100) d.mirrored = 0;   // items never turn
    // Types from 200 up get only what the switch draws. The excluded types draw their own picture
    // in the switch instead.
    if (!turnedOver && t < 200 && t != kEnemyGrabber && t != kEnemyEater && t != kEnemyCloud && t != kEnemyDropper && !((t == kEnemyBiter || t == kEnemyBiterFed) && v == 1))
        drawPicture(d, x, y, sprite(g, t, kGroupEnemy));

    switch (t) {
    case kEnemyGrabber: {
        const int32_t timer = e.timer[i];
        // For example, timer 15 or 250 shows picture 150, while timer 50 shows picture 6.
        const bool second = (timer >= 10 && timer <= 19) || (timer >= 100 && timer <= 119) || timer >= 200;
        drawPicture(d, x, y, sprite(g, second ? 150 : 6, kGroupEnemy));
        break;
    }
    case kEnemyEater:
        if (v == 0) drawPicture(d, x, y, sprite(g, 30, kGroupEnemy));
        else if (v == 1) drawPicture(d, x, y, sprite(g, 155, kGroupEnemy));
        break;
    case kEnemyBiterFed:
        if (v == 1) drawPicture(d, x, y, sprite(g, 130, kGroupEnemy));
        break;
    case kEnemyCloud: {
        const int32_t yellow = d.canvas.colour(250, 250, 0);
        d.canvas.drawBox(x, y, x + w, y + h, yellow, 1);
        d.canvas.drawBox(x, y, x + w, y + h, black, 0);
        break;
    }
    case kEnemyTopBiter:
        if (v == 0) drawPicture(d, x, y, sprite(g, 5 + row, kGroupBlock));
        else if (v == 1) drawPicture(d, x, y, sprite(g, 4 + row, kGroupBlock));
        else if (v == 2) drawPicture(d, x, y, sprite(g, 1, kGroupBlock2));
        break;
    case kEnemyTopBiterFed:
        if (v == 0) drawPicture(d, x + 10, y + 9, sprite(g, 5 + row, kGroupBlock));
        else if (v == 1) drawPicture(d, x + 10, y + 9, sprite(g, 4 + row, kGroupBlock));
        break;
    case kEnemyPolePillar: {
        const int32_t white = d.canvas.colour(255, 255, 255);
        d.canvas.drawBox(x + 10, y, x + 20, y + h, white, 1);
        d.canvas.drawBox(x + 10, y, x + 20, y + h, black, 0);
        d.canvas.drawOval(x + 14, y, 10, 10, d.canvas.colour(0, 250, 200), 1, 1);
        d.canvas.drawOval(x + 14, y, 10, 10, black, 0, 1);
        break;
    }
    case kEnemyDropper: {   // looks up while the player is near
        const int32_t ex = e.x[i] - d.viewX;
        // The span widens by 4000 on each side and by the player's width on the left. With ex
        // 10000 and width 3000, player.x from 10000 minus the player's width minus 4000 up to
        // 17000 counts as near.
        const bool near =
            ex - g.player.width - 4000 <= g.player.x && g.player.x <= ex + e.width[i] + 4000;
        drawPicture(d, x, y, sprite(g, near ? 152 : 86, kGroupEnemy));
        break;
    }
    case kEnemyRunner: drawPicture(d, x, y, sprite(g, 0, kGroupEnemy)); break;
    default: break;
    }
}

}  // namespace

void drawEnemies(Paint& d) {
    const Game& g = d.g;
    for (int i = 0; i < kEnemySlots; ++i) {
        if (!isFireBar(g.enemies.type[i])) drawEnemy(d, i);
        // drawEnemy can leave the flag set, so it is cleared for every slot.
        d.mirrored = 0;
    }
}

void drawFireBars(Paint& d) {
    const Game& g = d.g;
    const Enemies& e = g.enemies;
    for (int i = 0; i < kEnemySlots; ++i) {
        const int32_t t = e.type[i];
        if (!isFireBar(t)) continue;
        const int32_t sx = e.x[i] - d.viewX, sy = e.y[i] - d.viewY;
        // The pivot is tested as a 32-pixel box.
        if (!(sx + 3200 >= -12010 && sy <= 60000 && sy + 3200 >= -10)) continue;
        // A negative variant gives a negative remainder in C++ and is skipped. Variant 105 gives
        // 5, which draws 6 balls with the pivot included.
        const int32_t links = e.variant[i] % 100;
        if (links < 0) continue;
        const int32_t x = sx / 100, y = sy / 100;
        // The timer counts half-degrees.
        const double a = e.timer[i] * 3.1415926535 / 180 * 0.5;
        const int32_t orange = d.canvas.colour(230, 120, 0), black = d.canvas.colour(0, 0, 0);
        for (int32_t j = 0; j <= links; ++j) {
            const double r = 18.0 * j;
            const int32_t dx = static_cast<int32_t>(r * std::cos(a));
            const int32_t dy = static_cast<int32_t>(r * std::sin(a));
            // The reverse bar negates the x offset only, so it turns the other way.
            const int32_t cx = t == kEnemyFireBar ? x + dx : x - dx, cy = y + dy;
            d.canvas.drawOval(cx, cy, 8, 8, orange, 1, 1);
            d.canvas.drawOval(cx, cy, 8, 8, black, 0, 1);
        }
    }
}
