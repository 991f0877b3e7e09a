// The pieces of the record's text that both of its file formats share: the
// numbers, the causes and places, and the checks of a record read whole.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "save/record.h"

// a + b, stopping at kMaxRecordCount.
int64_t addCapped(int64_t a, int64_t b);
// `count` deaths of `cause` added to causes kept in cause order.
void addCause(std::vector<CauseCount>& causes, DeathCause cause, int64_t count);

// A count 0..kMaxRecordCount; a best: such a count or "none" (-1).
bool parseRecordCount(std::string_view s, int64_t& out);
bool parseRecordBest(std::string_view s, int64_t& out);
std::string recordBestText(int64_t v);

// "enemy-3:8" added to an area's causes (and its sum in `sum`). False with
// `why` for an unknown cause, a bad count, a cause given twice or one past
// kCausesKept.
bool addCauseText(AreaRecord& area, std::string_view item, int64_t& sum, std::string& why);
// "1203,388" added to an area's places; false with `why` when it is no
// place or one past kPlacesKept.
bool addPlaceText(AreaRecord& area, std::string_view item, std::string& why);

// What is wrong with a record read whole from a file: `where` names the part
// ("area 1-2-0", "stage 1-3", "runs") so that the reader can give its line.
struct RecordFault {
    std::string where, what;
};
// False with the first fault: an area with more places than deaths, a
// stage whose bests do not agree with its clears, runs whose bests do not
// agree with their count.
bool checkRecord(const Record& record, RecordFault& fault);
