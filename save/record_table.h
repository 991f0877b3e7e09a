// The record as a readable table, for a player who asks the program to show
// it: per stage the best time, the fewest deaths, the deaths and the time
// played with what killed most; per area the deaths; then the runs. The
// stages and areas are those of the layout, in its order.
#pragma once
#include <string>

#include "save/record.h"

// `causeName` names what killed (the program gives the game's own names).
std::string formatRecordTable(const Record& record, const RecordLayout& layout,
                              std::string (*causeName)(DeathCause) = causeDisplayName);
