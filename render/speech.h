// The speech text tables: ids to texts ("" for an id in no table).
#pragma once
#include <cstdint>

const char* playerSpeechText(int32_t id);
const char* enemySpeechText(int32_t id);   // also the level taunts 1001-1038
