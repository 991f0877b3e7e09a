// The player's record and the input record of the current frame.
#pragma once
#include <cstdint>

#include "platform/keys.h"

struct Player {
    int32_t x, y;            // top left of the box, screen coordinates (1/100 px)
    int32_t vx, vy;
    int32_t width, height;
    int32_t facing;          // 0 left, 1 right
    int32_t onGround;
    int32_t state;           // 0 normal, 1 giant, 2/3 launched, 100 pipe, 200 dying, 300.. goal, 2000 pipe death
    int32_t stateTimer;
    int32_t life;
    int32_t inputLock;
    int32_t jumpTimer;
    int32_t walkCmd;
    int32_t walkDistance;
    int32_t walkFrame;
    int32_t hurtTimer;
    int32_t pipeKind;
    int32_t speechId;
    int32_t speechTimer;
};

struct Input {
    int32_t pad;             // 1 down, 2 left, 4 right, 8 up
    int32_t horizontal;
    int32_t downHeld;
    int32_t jumpHeld;
    int32_t jumpLatch;
};


struct Game;

// The player's steps inside a playing frame, in frame order:
void updatePlayerInput(Game& g);   // sampling, F1/O keys, jump latch, walking, jump start
void updatePlayerState(Game& g);   // the special states (pipe, launch, goal, castle walks, dying)
void applyPlayerMotion(Game& g);   // speed, gravity, caps, friction, bounds, death lines
void followCamera(Game& g);        // after the object passes
