/*
 * Parses and checks the pieces of record text that the file formats share. Counts are whole
 * numbers from 0 to kMaxRecordCount, and bests add "none", held as -1. Cause and place items are
 * added one at a time to an AreaRecord under their limits. Once a whole record is read,
 * checkRecord tests that its fields agree with one another.
 */
#include "save/record_text.h"

#include "platform/text_fields.h"

bool parseRecordCount(std::string_view s, int64_t& out) {
    // A leading '-' is refused before parseInteger sees it, so even "-0" fails.
    return !s.empty() && s[0] != '-' && parseInteger(s, 0, kMaxRecordCount, out);
}

// "none" becomes -1, which recordBestText writes back as "none", so a best survives a round trip.
bool parseRecordBest(std::string_view s, int64_t& out) {
    if (s == "none") {
        out = -1;
        return true;
    }
    return parseRecordCount(s, out);
}

std::string recordBestText(int64_t v) { return v < 0 ? "none" : std::to_string(v); }

bool addCauseText(AreaRecord& area, std::string_view item, int64_t& sum, std::string& why) {
    // The split is at the last colon, so "enemy-3:8" gives the cause "enemy-3" and the count "8".
    const size_t colon = item.rfind(':');
    DeathCause cause;
    int64_t count = 0;
    // With no colon, substr(0, npos) is the whole item, and it is quoted as the unknown cause.
    if (colon == std::string_view::npos || !causeFromName(std::string(item.substr(0, colon)), cause)) {
        why = "unknown cause " + quoted(item.substr(0, colon));
        return false;
    }
    // A count of 0 is refused; a listed cause must have at least one death.
    if (!parseRecordCount(item.substr(colon + 1), count) || count < 1) {
        why = "bad count " + quoted(item.substr(colon + 1)) + " of " + causeName(cause);
        return false;
    }
    for (const CauseCount& c : area.causes)
        if (c.cause == cause) {
            why = "cause " + causeName(cause) + " is given twice";
            return false;
        }
    if (area.causes.size() >= static_cast<size_t>(kCausesKept)) {
        why = "more than " + std::to_string(kCausesKept) + " causes";
        return false;
    }
    // The area and `sum` change only after every check has passed, so a failed item leaves both as
    // they were.
    addCause(area.causes, cause, count);
    sum = addCapped(sum, count);
    return true;
}

bool addPlaceText(AreaRecord& area, std::string_view item, std::string& why) {
    // Both coordinates must lie within ±1000000000, so the casts to int32_t below keep their
    // values.
    const std::vector<std::string_view> xy = splitList(item, ',');
    int64_t x = 0, y = 0;
    if (xy.size() != 2 || !parseInteger(xy[0], -1000000000, 1000000000, x) ||
        !parseInteger(xy[1], -1000000000, 1000000000, y)) {
        why = "bad place " + quoted(item) + " (x,y)";
        return false;
    }
    if (area.places.size() >= static_cast<size_t>(kPlacesKept)) {
        why = "more than " + std::to_string(kPlacesKept) + " places";
        return false;
    }
    area.places.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
    return true;
}

// An area may hold no more places than deaths. A stage's clears == 0, bestFrames < 0 and
// fewestDeaths < 0 must all be true or all false, so clears = 2 with bestFrames = -1 is a fault.
bool checkRecord(const Record& r, RecordFault& fault) {
    for (const auto& [name, a] : r.areas)
        if (static_cast<int64_t>(a.places.size()) > a.deaths) {
            fault = {"area " + name, "more places than deaths"};
            return false;
        }
    for (const auto& [name, st] : r.stages)
        if ((st.clears == 0) != (st.bestFrames < 0) || (st.bestFrames < 0) != (st.fewestDeaths < 0)) {
            fault = {"stage " + name, "its bests do not agree with clears = " + std::to_string(st.clears)};
            return false;
        }
    // With no finished run both run bests must be none, and otherwise both must be set. A last run
    // needs a finished or assisted run, and lastRunAssisted needs a last run.
    const bool anyRun = r.runsFinished > 0 || r.assistedRuns > 0;
    if ((r.runsFinished == 0 ? (r.bestRunFrames >= 0 || r.fewestRunDeaths >= 0)
                             : (r.bestRunFrames < 0 || r.fewestRunDeaths < 0)) ||
        (r.hasLastRun && !anyRun) || (r.lastRunAssisted && !r.hasLastRun)) {
        fault = {"runs", "the runs do not agree with runs-finished = " + std::to_string(r.runsFinished)};
        return false;
    }
    return true;
}
