// The stage: world tables, tile map builder, catalogue, random stage.
#pragma once
#include <cstdint>

struct Game;

void clearWorldTables(Game& g);
void addBlock(Game& g, int32_t xPixels, int32_t yPixels, int32_t type);
void buildStage(Game& g);             // catalogue, then the map walk, then the checkpoint restart
void loadStageDefinition(Game& g);    // the catalogue
void scatterRandomStage(Game& g);     // the random stage, over a built stage
