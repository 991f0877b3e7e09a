// The player, the enemies and items, and the fire bars.
#include <cmath>

#include "game/assets.h"
#include "game/game.h"
#include "platform/kit.h"
#include "render/draw.h"

void drawPlayer(Game& g) {
    Player& p = g.player;
    if (p.walkDistance >= 2000) {   // at most one step of the walk per frame
        p.walkDistance -= 2000;
        p.walkFrame = p.walkFrame == 0 ? 1 : 0;
    }
    if (p.facing == 0) g.drawMirrored = 1;   // the pictures face right
    int32_t picture;
    if (p.state == 200) picture = sprite(g, 3, kGroupPlayer);
    else if (p.state == 1) picture = sprite(g, 41, kGroupPlayer);
    else if (p.onGround == 1) picture = sprite(g, p.walkFrame == 0 ? 0 : 1, kGroupPlayer);
    else picture = sprite(g, 2, kGroupPlayer);
    drawPicture(g, p.x / 100, p.y / 100, picture);
    g.drawMirrored = 0;
}

namespace {

bool isFireBar(int32_t type) { return type == 87 || type == 88; }

void drawEnemy(Game& g, int i) {
    Enemies& e = g.enemies;
    const int32_t w = e.width[i] / 100, h = e.height[i] / 100;
    const int32_t t = e.type[i], v = e.variant[i];
    const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
    if (!(sx + 100 * w >= -3010 && sy <= 51000 && sy + 100 * h >= -10)) return;
    const int32_t x = sx / 100, y = sy / 100;
    const int32_t black = g.kit->colour(0, 0, 0);
    const int32_t row = themeRowOffset(g.stageTheme);

    g.drawMirrored = e.dir[i] == 1 ? 1 : 0;   // the pictures face left
    bool turnedOver = false;
    if ((t == 3 && v == 1) || (t == 9 && e.vy[i] > 0)) {
        turnedOver = true;
        const int32_t picture = sprite(g, t, kGroupEnemy);
        if (picture != 0) g.kit->drawImageRotated(x + 13, y + 15, 1.0, 3.141592653589793, picture, 1, 0, 0);
    }
    if (t >= 100) g.drawMirrored = 0;   // items never turn
    if (!turnedOver && t < 200 && t != 6 && t != 30 && t != 79 && t != 86 && !((t == 80 || t == 81) && v == 1))
        drawPicture(g, x, y, sprite(g, t, kGroupEnemy));

    switch (t) {
    case 6: {
        const int32_t timer = e.timer[i];
        const bool second = (timer >= 10 && timer <= 19) || (timer >= 100 && timer <= 119) || timer >= 200;
        drawPicture(g, x, y, sprite(g, second ? 150 : 6, kGroupEnemy));
        break;
    }
    case 30:
        if (v == 0) drawPicture(g, x, y, sprite(g, 30, kGroupEnemy));
        else if (v == 1) drawPicture(g, x, y, sprite(g, 155, kGroupEnemy));
        break;
    case 81:
        if (v == 1) drawPicture(g, x, y, sprite(g, 130, kGroupEnemy));
        break;
    case 79: {
        const int32_t yellow = g.kit->colour(250, 250, 0);
        g.kit->drawBox(x, y, x + w, y + h, yellow, 1);
        g.kit->drawBox(x, y, x + w, y + h, black, 0);
        break;
    }
    case 82:
        if (v == 0) drawPicture(g, x, y, sprite(g, 5 + row, kGroupBlock));
        else if (v == 1) drawPicture(g, x, y, sprite(g, 4 + row, kGroupBlock));
        else if (v == 2) drawPicture(g, x, y, sprite(g, 1, kGroupBlock2));
        break;
    case 83:
        if (v == 0) drawPicture(g, x + 10, y + 9, sprite(g, 5 + row, kGroupBlock));
        else if (v == 1) drawPicture(g, x + 10, y + 9, sprite(g, 4 + row, kGroupBlock));
        break;
    case 85: {
        const int32_t white = g.kit->colour(255, 255, 255);
        g.kit->drawBox(x + 10, y, x + 20, y + h, white, 1);
        g.kit->drawBox(x + 10, y, x + 20, y + h, black, 0);
        g.kit->drawOval(x + 14, y, 10, 10, g.kit->colour(0, 250, 200), 1, 1);
        g.kit->drawOval(x + 14, y, 10, 10, black, 0, 1);
        break;
    }
    case 86: {   // looks up while the player is near
        const int32_t ex = e.x[i] - g.scrollX;
        const bool near =
            ex - g.player.width - 4000 <= g.player.x && g.player.x <= ex + e.width[i] + 4000;
        drawPicture(g, x, y, sprite(g, near ? 152 : 86, kGroupEnemy));
        break;
    }
    case 200: drawPicture(g, x, y, sprite(g, 0, kGroupEnemy)); break;
    default: break;
    }
}

}  // namespace

void drawEnemies(Game& g) {
    for (int i = 0; i < kEnemySlots; ++i) {
        if (!isFireBar(g.enemies.type[i])) drawEnemy(g, i);
        g.drawMirrored = 0;
    }
}

void drawFireBars(Game& g) {
    Enemies& e = g.enemies;
    for (int i = 0; i < kEnemySlots; ++i) {
        const int32_t t = e.type[i];
        if (!isFireBar(t)) continue;
        const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
        // The pivot is tested as a 32-pixel box.
        if (!(sx + 3200 >= -12010 && sy <= 60000 && sy + 3200 >= -10)) continue;
        const int32_t links = e.variant[i] % 100;
        if (links < 0) continue;
        const int32_t x = sx / 100, y = sy / 100;
        // The timer counts half-degrees.
        const double a = e.timer[i] * 3.1415926535 / 180 * 0.5;
        const int32_t orange = g.kit->colour(230, 120, 0), black = g.kit->colour(0, 0, 0);
        for (int32_t j = 0; j <= links; ++j) {
            const double r = 18.0 * j;
            const int32_t dx = static_cast<int32_t>(r * std::cos(a));
            const int32_t dy = static_cast<int32_t>(r * std::sin(a));
            const int32_t cx = t == 87 ? x + dx : x - dx, cy = y + dy;
            g.kit->drawOval(cx, cy, 8, 8, orange, 1, 1);
            g.kit->drawOval(cx, cy, 8, 8, black, 0, 1);
        }
    }
}
