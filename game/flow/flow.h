// Game flow: the mode machine, title, intro, stage start, death, ending.
#pragma once

struct Game;

void startStage(Game& g);      // the stage start sequence (stageReady 0)
void updateTitle(Game& g);     // mode 100
void updateIntro(Game& g);     // mode 10
void updateEnding(Game& g);    // mode 2

void checkQuitKeys(Game& g);   // F1 back to the title, O gives up (during the player's input step)
void startDeath(Game& g);      // life in -9..0 starts the dying state
void updateDying(Game& g);     // player.state 200, run by updatePlayerState
