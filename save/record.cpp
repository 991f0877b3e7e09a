#include "save/record.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "save/storage.h"

namespace {

struct StageKey {
    int32_t world, level;
};
constexpr StageKey kStages[kStageCount] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}};

// The seventeen areas, one per area file of the stage catalogue. Area 6 of
// 1-3 and areas 10 and 12 of 2-4 are the main area entered from elsewhere
// (another start in the same map), and count as it.
struct AreaKey {
    int32_t world, level, area;
};
constexpr AreaKey kAreas[kAreaCount] = {
    {1, 1, 0}, {1, 2, 0}, {1, 2, 1}, {1, 2, 2}, {1, 3, 0}, {1, 3, 1}, {1, 3, 5}, {1, 4, 0}, {2, 1, 0},
    {2, 2, 0}, {2, 2, 1}, {2, 2, 2}, {2, 3, 0}, {2, 4, 0}, {2, 4, 1}, {2, 4, 2}, {3, 1, 0},
};
struct AreaAlias {
    AreaKey key;
    AreaKey sameAs;
};
constexpr AreaAlias kAliases[] = {
    {{1, 3, 6}, {1, 3, 0}},
    {{2, 4, 10}, {2, 4, 0}},
    {{2, 4, 12}, {2, 4, 0}},
};

constexpr const char* kCauseNames[kCauseKindCount] = {"enemy", "block",   "fixture", "fall", "lava",
                                                       "time-out", "give-up", "other", "lift", "pipe"};

bool hasNumber(int32_t kind) {
    return kind == kCauseEnemy || kind == kCauseBlock || kind == kCauseFixture || kind == kCauseLift ||
           kind == kCausePipe;
}

bool validCause(DeathCause c) {
    if (c.kind < 0 || c.kind >= kCauseKindCount) return false;
    return hasNumber(c.kind) ? (c.number >= 0 && c.number <= kMaxCauseNumber) : c.number == 0;
}

int64_t addCapped(int64_t a, int64_t b) {
    if (b <= 0) return a;
    return a >= kMaxRecordCount - b ? kMaxRecordCount : a + b;
}

void addCause(std::vector<CauseCount>& causes, DeathCause cause, int64_t count) {
    auto at = std::lower_bound(causes.begin(), causes.end(), cause,
                               [](const CauseCount& c, DeathCause d) { return c.cause < d; });
    if (at != causes.end() && at->cause == cause) {
        at->count = addCapped(at->count, count);
        return;
    }
    causes.insert(at, CauseCount{cause, count});
}

// ---- Reading ----

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(by, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string quoted(const std::string& s) { return "'" + (s.size() > 40 ? s.substr(0, 40) + "..." : s) + "'"; }

bool parseCount(const std::string& s, int64_t low, int64_t high, int64_t& out) {
    if (s.empty() || s.size() > 18) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    const int64_t v = std::stoll(s);
    if (v < low || v > high) return false;
    out = v;
    return true;
}

// A best: a count, or "none" (-1).
bool parseBest(const std::string& s, int64_t& out) {
    if (s == "none") {
        out = -1;
        return true;
    }
    return parseCount(s, 0, kMaxRecordCount, out);
}

std::string bestText(int64_t v) { return v < 0 ? "none" : std::to_string(v); }

// The fields name=value after a line's first words, each wanted exactly once.
class Fields {
public:
    Fields(const std::vector<std::string>& ws, size_t from, std::string& error) : error_(error) {
        for (size_t i = from; i < ws.size(); ++i) {
            const size_t eq = ws[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("expected name=value, found " + quoted(ws[i]));
                return;
            }
            const std::string name = ws[i].substr(0, eq);
            for (const auto& f : fields_)
                if (f.first == name) {
                    fail(name + " is given twice");
                    return;
                }
            fields_.push_back({name, ws[i].substr(eq + 1)});
        }
    }
    bool ok() const { return ok_; }
    // The value of a wanted field.
    bool take(const char* name, std::string& value) {
        if (!ok_) return false;
        for (auto& f : fields_)
            if (f.first == name) {
                value = f.second;
                f.first.clear();
                return true;
            }
        return fail(std::string(name) + "= is missing");
    }
    bool count(const char* name, int64_t& out) {
        std::string v;
        if (!take(name, v)) return false;
        if (!parseCount(v, 0, kMaxRecordCount, out)) return fail(std::string(name) + ": bad number " + quoted(v));
        return true;
    }
    bool best(const char* name, int64_t& out) {
        std::string v;
        if (!take(name, v)) return false;
        if (!parseBest(v, out)) return fail(std::string(name) + ": bad number " + quoted(v));
        return true;
    }
    // After every take: nothing else may be there.
    bool done() {
        if (!ok_) return false;
        for (const auto& f : fields_)
            if (!f.first.empty()) return fail("unknown field " + quoted(f.first));
        return true;
    }

private:
    bool fail(const std::string& what) {
        if (ok_) error_ = what;
        ok_ = false;
        return false;
    }
    std::vector<std::pair<std::string, std::string>> fields_;
    std::string& error_;
    bool ok_ = true;
};

bool parseNineCounts(const std::string& text, int64_t (&out)[kStageCount], std::string& error) {
    const std::vector<std::string> parts = split(text, ',');
    if (parts.size() != static_cast<size_t>(kStageCount)) {
        error = "wants " + std::to_string(kStageCount) + " numbers, one per stage";
        return false;
    }
    for (int32_t i = 0; i < kStageCount; ++i)
        if (!parseCount(parts[i], 0, kMaxRecordCount, out[i])) {
            error = "bad number " + quoted(parts[i]);
            return false;
        }
    return true;
}

int32_t stageFromName(const std::string& name) {
    for (int32_t i = 0; i < kStageCount; ++i)
        if (name == stageName(i)) return i;
    return -1;
}

int32_t areaFromName(const std::string& name) {
    for (int32_t i = 0; i < kAreaCount; ++i)
        if (name == areaName(i)) return i;
    return -1;
}

// The parts of the record, each read once.
struct Seen {
    int32_t line[5 + kStageCount + 2 * kAreaCount] = {};   // the line that gave it, 0 while not yet
};
enum SeenIndex { kSeenTotals, kSeenRuns, kSeenLastRun, kSeenEnd, kSeenFirstStage = 4,
                 kSeenFirstArea = kSeenFirstStage + kStageCount,
                 kSeenFirstPlaces = kSeenFirstArea + kAreaCount, kSeenCount = kSeenFirstPlaces + kAreaCount };

std::string seenName(int32_t i) {
    if (i == kSeenTotals) return "the totals line";
    if (i == kSeenRuns) return "the runs line";
    if (i == kSeenLastRun) return "the last-run line";
    if (i == kSeenEnd) return "the end line";
    if (i < kSeenFirstArea) return "the line of stage " + stageName(i - kSeenFirstStage);
    if (i < kSeenFirstPlaces) return "the line of area " + areaName(i - kSeenFirstArea);
    return "the places of area " + areaName(i - kSeenFirstPlaces);
}

// One line (not the first). Returns false with `error` set (without the line
// number).
bool parseLine(const std::vector<std::string>& ws, Record& r, int32_t& seenIndex, std::string& error) {
    const std::string& kind = ws[0];
    if (kind == "totals") {
        seenIndex = kSeenTotals;
        Fields f(ws, 1, error);
        return f.count("deaths", r.totalDeaths) && f.count("frames", r.totalFrames) && f.done();
    }
    if (kind == "runs") {
        seenIndex = kSeenRuns;
        Fields f(ws, 1, error);
        return f.count("finished", r.runsFinished) && f.best("best-frames", r.bestRunFrames) &&
               f.best("fewest-deaths", r.fewestRunDeaths) && f.done();
    }
    if (kind == "last-run") {
        seenIndex = kSeenLastRun;
        if (ws.size() == 2 && ws[1] == "none") {
            r.hasLastRun = false;
            r.lastRun = RunSummary{};
            return true;
        }
        Fields f(ws, 1, error);
        std::string deaths, frames, why;
        if (!f.take("deaths", deaths) || !f.take("frames", frames) || !f.done()) return false;
        if (!parseNineCounts(deaths, r.lastRun.deaths, why)) {
            error = "deaths: " + why;
            return false;
        }
        if (!parseNineCounts(frames, r.lastRun.frames, why)) {
            error = "frames: " + why;
            return false;
        }
        r.hasLastRun = true;
        return true;
    }
    if (kind == "end") {
        seenIndex = kSeenEnd;
        if (ws.size() > 1) {
            error = "end takes nothing after it";
            return false;
        }
        return true;
    }
    if (kind == "stage") {
        const int32_t s = ws.size() > 1 ? stageFromName(ws[1]) : -1;
        if (s < 0) {
            error = "stage: unknown stage " + quoted(ws.size() > 1 ? ws[1] : "");
            return false;
        }
        seenIndex = kSeenFirstStage + s;
        StageRecord& st = r.stages[s];
        Fields f(ws, 2, error);
        if (!(f.count("deaths", st.deaths) && f.count("frames", st.frames) && f.count("clears", st.clears) &&
              f.best("best-frames", st.bestFrames) && f.best("fewest-deaths", st.fewestDeaths) && f.done()))
            return false;
        if ((st.clears == 0) != (st.bestFrames < 0) || (st.bestFrames < 0) != (st.fewestDeaths < 0)) {
            error = "stage " + ws[1] + ": its bests do not agree with clears=" + std::to_string(st.clears);
            return false;
        }
        return true;
    }
    if (kind == "area") {
        const int32_t a = ws.size() > 1 ? areaFromName(ws[1]) : -1;
        if (a < 0) {
            error = "area: unknown area " + quoted(ws.size() > 1 ? ws[1] : "");
            return false;
        }
        seenIndex = kSeenFirstArea + a;
        AreaRecord& ar = r.areas[a];
        Fields f(ws, 2, error);
        std::string causes;
        if (!(f.count("deaths", ar.deaths) && f.take("causes", causes) && f.done())) return false;
        ar.causes.clear();
        int64_t sum = 0;
        if (causes != "none") {
            for (const std::string& item : split(causes, ',')) {
                const size_t colon = item.rfind(':');
                DeathCause cause;
                int64_t count = 0;
                if (colon == std::string::npos || !causeFromName(item.substr(0, colon), cause)) {
                    error = "area " + ws[1] + ": unknown cause " + quoted(item.substr(0, colon));
                    return false;
                }
                if (!parseCount(item.substr(colon + 1), 1, kMaxRecordCount, count)) {
                    error = "area " + ws[1] + ": bad count " + quoted(item.substr(colon + 1)) + " of " +
                            causeName(cause);
                    return false;
                }
                for (const CauseCount& c : ar.causes)
                    if (c.cause == cause) {
                        error = "area " + ws[1] + ": cause " + causeName(cause) + " is given twice";
                        return false;
                    }
                if (ar.causes.size() >= static_cast<size_t>(kCausesKept)) {
                    error = "area " + ws[1] + ": more than " + std::to_string(kCausesKept) + " causes";
                    return false;
                }
                addCause(ar.causes, cause, count);
                sum = addCapped(sum, count);
            }
        }
        if (sum != ar.deaths) {
            error = "area " + ws[1] + ": deaths=" + std::to_string(ar.deaths) + " but its causes add up to " +
                    std::to_string(sum);
            return false;
        }
        return true;
    }
    if (kind == "places") {
        const int32_t a = ws.size() > 1 ? areaFromName(ws[1]) : -1;
        if (a < 0) {
            error = "places: unknown area " + quoted(ws.size() > 1 ? ws[1] : "");
            return false;
        }
        seenIndex = kSeenFirstPlaces + a;
        std::vector<DeathPlace>& places = r.areas[a].places;
        places.clear();
        if (ws.size() - 2 > static_cast<size_t>(kPlacesKept)) {
            error = "places " + ws[1] + ": more than " + std::to_string(kPlacesKept) + " places";
            return false;
        }
        for (size_t i = 2; i < ws.size(); ++i) {
            const std::vector<std::string> xy = split(ws[i], ',');
            int64_t x = 0, y = 0;
            if (xy.size() != 2 || !parseCount(xy[0], -1000000000, 1000000000, x) ||
                !parseCount(xy[1], -1000000000, 1000000000, y)) {
                error = "places " + ws[1] + ": bad place " + quoted(ws[i]) + " (x,y)";
                return false;
            }
            places.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
        }
        return true;
    }
    error = "unknown line " + quoted(kind);
    return false;
}

}  // namespace

int32_t stageIndex(int32_t world, int32_t level) {
    for (int32_t i = 0; i < kStageCount; ++i)
        if (kStages[i].world == world && kStages[i].level == level) return i;
    return -1;
}

int32_t areaIndex(int32_t world, int32_t level, int32_t area) {
    for (const AreaAlias& a : kAliases)
        if (a.key.world == world && a.key.level == level && a.key.area == area) {
            world = a.sameAs.world;
            level = a.sameAs.level;
            area = a.sameAs.area;
        }
    for (int32_t i = 0; i < kAreaCount; ++i)
        if (kAreas[i].world == world && kAreas[i].level == level && kAreas[i].area == area) return i;
    return -1;
}

std::string stageName(int32_t stage) {
    if (stage < 0 || stage >= kStageCount) return "";
    return std::to_string(kStages[stage].world) + "-" + std::to_string(kStages[stage].level);
}

std::string areaName(int32_t area) {
    if (area < 0 || area >= kAreaCount) return "";
    const AreaKey& k = kAreas[area];
    return std::to_string(k.world) + "-" + std::to_string(k.level) + "-" + std::to_string(k.area);
}

int32_t stageOfArea(int32_t area) {
    if (area < 0 || area >= kAreaCount) return -1;
    return stageIndex(kAreas[area].world, kAreas[area].level);
}

std::string causeName(DeathCause cause) {
    if (!validCause(cause)) return "other";
    std::string n = kCauseNames[cause.kind];
    if (hasNumber(cause.kind)) n += "-" + std::to_string(cause.number);
    return n;
}

bool causeFromName(const std::string& name, DeathCause& out) {
    for (int32_t k = 0; k < kCauseKindCount; ++k) {
        const std::string base = kCauseNames[k];
        if (!hasNumber(k)) {
            if (name == base) {
                out = {k, 0};
                return true;
            }
            continue;
        }
        if (name.size() <= base.size() + 1 || name.compare(0, base.size() + 1, base + "-") != 0) continue;
        const std::string digits = name.substr(base.size() + 1);
        if (digits.size() > 1 && digits[0] == '0') return false;   // one spelling per cause
        int64_t n = 0;
        if (!parseCount(digits, 0, kMaxCauseNumber, n) || digits[0] == '-') return false;
        out = {k, static_cast<int32_t>(n)};
        return true;
    }
    return false;
}

std::string causeDisplayName(DeathCause cause) {
    if (!validCause(cause)) return "something else";
    switch (cause.kind) {
    case kCauseEnemy: return "enemy type " + std::to_string(cause.number);
    case kCauseBlock: return "block kind " + std::to_string(cause.number);
    case kCauseFixture: return "fixture kind " + std::to_string(cause.number);
    case kCauseFall: return "a fall";
    case kCauseLava: return "lava";
    case kCauseTimeOut: return "running out of time";
    case kCauseGiveUp: return "giving up";
    case kCauseLift: return "lift kind " + std::to_string(cause.number);
    case kCausePipe: return "pipe kind " + std::to_string(cause.number);
    default: return "something else";
    }
}

int64_t RunSummary::totalDeaths() const {
    int64_t n = 0;
    for (int64_t d : deaths) n = addCapped(n, d);
    return n;
}

int64_t RunSummary::totalFrames() const {
    int64_t n = 0;
    for (int64_t f : frames) n = addCapped(n, f);
    return n;
}

bool noteDeath(Record& record, int32_t area, DeathCause cause, int32_t x, int32_t y) {
    if (area < 0 || area >= kAreaCount || !validCause(cause)) return false;
    AreaRecord& a = record.areas[area];
    bool known = false;
    for (const CauseCount& c : a.causes) known = known || c.cause == cause;
    // A new cause past the last free place counts as "other", which always
    // has its place.
    const DeathCause other{kCauseOther, 0};
    if (!known && cause != other && a.causes.size() >= static_cast<size_t>(kCausesKept) - 1) cause = other;
    addCause(a.causes, cause, 1);
    a.deaths = addCapped(a.deaths, 1);
    if (a.places.size() >= static_cast<size_t>(kPlacesKept))
        a.places.erase(a.places.begin(), a.places.end() - (kPlacesKept - 1));
    a.places.push_back({x, y});
    StageRecord& s = record.stages[stageOfArea(area)];
    s.deaths = addCapped(s.deaths, 1);
    record.totalDeaths = addCapped(record.totalDeaths, 1);
    return true;
}

bool notePlayFrames(Record& record, int32_t stage, int64_t frames) {
    if (stage < 0 || stage >= kStageCount || frames < 0) return false;
    record.stages[stage].frames = addCapped(record.stages[stage].frames, frames);
    record.totalFrames = addCapped(record.totalFrames, frames);
    return true;
}

bool noteStageFinished(Record& record, int32_t stage, int64_t frames, int64_t deaths) {
    if (stage < 0 || stage >= kStageCount || frames < 0 || deaths < 0) return false;
    frames = std::min(frames, kMaxRecordCount);
    deaths = std::min(deaths, kMaxRecordCount);
    StageRecord& s = record.stages[stage];
    s.clears = addCapped(s.clears, 1);
    if (s.bestFrames < 0 || frames < s.bestFrames) s.bestFrames = frames;
    if (s.fewestDeaths < 0 || deaths < s.fewestDeaths) s.fewestDeaths = deaths;
    return true;
}

void noteRunFinished(Record& record, const RunSummary& run) {
    RunSummary r;
    for (int32_t i = 0; i < kStageCount; ++i) {
        r.deaths[i] = std::clamp<int64_t>(run.deaths[i], 0, kMaxRecordCount);
        r.frames[i] = std::clamp<int64_t>(run.frames[i], 0, kMaxRecordCount);
    }
    record.runsFinished = addCapped(record.runsFinished, 1);
    const int64_t frames = r.totalFrames(), deaths = r.totalDeaths();
    if (record.bestRunFrames < 0 || frames < record.bestRunFrames) record.bestRunFrames = frames;
    if (record.fewestRunDeaths < 0 || deaths < record.fewestRunDeaths) record.fewestRunDeaths = deaths;
    record.hasLastRun = true;
    record.lastRun = r;
}

std::vector<CauseCount> topCauses(const std::vector<CauseCount>& causes, size_t n) {
    std::vector<CauseCount> out = causes;
    std::stable_sort(out.begin(), out.end(), [](const CauseCount& a, const CauseCount& b) {
        if (a.count != b.count) return a.count > b.count;
        return a.cause < b.cause;
    });
    if (out.size() > n) out.resize(n);
    return out;
}

std::vector<CauseCount> stageCauses(const Record& record, int32_t stage) {
    std::vector<CauseCount> out;
    for (int32_t a = 0; a < kAreaCount; ++a)
        if (stageOfArea(a) == stage)
            for (const CauseCount& c : record.areas[a].causes) addCause(out, c.cause, c.count);
    return out;
}

std::string formatFrames(int64_t frames) {
    if (frames < 0) return "-";
    // Hundredths of a second at 30 frames a second, truncated.
    const int64_t hundredths = frames / 3 * 10 + frames % 3 * 10 / 3;
    const int64_t seconds = hundredths / 100, minutes = seconds / 60, hours = minutes / 60;
    char text[64];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes % 60), static_cast<long long>(seconds % 60),
                      static_cast<long long>(hundredths % 100));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds % 60), static_cast<long long>(hundredths % 100));
    return text;
}

bool parseRecord(const std::string& text, Record& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int32_t number = 0;
    // The version line first: a newer file may hold anything after it.
    bool versionSeen = false;
    while (!versionSeen && std::getline(in, line)) {
        ++number;
        const std::vector<std::string> ws = words(line);
        if (ws.empty()) continue;
        if (ws[0] != "pelkin2-record") {
            error = "line " + std::to_string(number) + ": not a record file of this game (no 'pelkin2-record' line)";
            return false;
        }
        int64_t format = 0;
        if (ws.size() != 2 || !parseCount(ws[1], 1, 999999, format)) {
            error = "line " + std::to_string(number) + ": bad format version " +
                    quoted(ws.size() > 1 ? ws[1] : std::string());
            return false;
        }
        if (format > kRecordFormat) {
            error = "written by a newer version of the game (format " + std::to_string(format) + ", this one reads " +
                    std::to_string(kRecordFormat) + ")";
            return false;
        }
        versionSeen = true;
    }
    if (!versionSeen) {
        error = "empty: no 'pelkin2-record' line";
        return false;
    }

    Record r;
    Seen seen;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> ws = words(line);
        if (ws.empty() || ws[0][0] == '#') continue;
        const std::string at = "line " + std::to_string(number) + ": ";
        if (ended) {
            error = at + "something after the end line";
            return false;
        }
        int32_t index = -1;
        std::string why;
        if (!parseLine(ws, r, index, why)) {
            error = at + why;
            return false;
        }
        if (seen.line[index] != 0) {
            error = at + seenName(index) + " is given twice (first on line " + std::to_string(seen.line[index]) +
                    ")";
            return false;
        }
        seen.line[index] = number;
        ended = index == kSeenEnd;
    }
    // The first part missing in the file's order; the end line last.
    for (int32_t k = 0; k < kSeenCount; ++k) {
        const int32_t i = k < kSeenEnd ? k : k + 1 < kSeenCount ? k + 1 : kSeenEnd;
        if (seen.line[i] == 0) {
            error = seenName(i) + " is missing" + (i == kSeenEnd ? " (the file is cut short)" : "");
            return false;
        }
    }
    for (int32_t a = 0; a < kAreaCount; ++a)
        if (static_cast<int64_t>(r.areas[a].places.size()) > r.areas[a].deaths) {
            error = "area " + areaName(a) + " has more places than deaths";
            return false;
        }
    if (r.runsFinished == 0 ? (r.bestRunFrames >= 0 || r.fewestRunDeaths >= 0 || r.hasLastRun)
                            : (r.bestRunFrames < 0 || r.fewestRunDeaths < 0)) {
        error = "the runs line does not agree with finished=" + std::to_string(r.runsFinished);
        return false;
    }
    out = std::move(r);
    return true;
}

std::string formatRecord(const Record& r) {
    std::string out;
    out += "pelkin2-record " + std::to_string(kRecordFormat) + "\n";
    out += "# The record of play, rewritten by the game. Times are frames, 30 a second;\n";
    out += "# places are the last deaths of an area in world pixels, oldest first.\n";
    out += "totals deaths=" + std::to_string(r.totalDeaths) + " frames=" + std::to_string(r.totalFrames) + "\n";
    out += "runs finished=" + std::to_string(r.runsFinished) + " best-frames=" + bestText(r.bestRunFrames) +
           " fewest-deaths=" + bestText(r.fewestRunDeaths) + "\n";
    if (r.hasLastRun) {
        std::string deaths, frames;
        for (int32_t i = 0; i < kStageCount; ++i) {
            deaths += (i ? "," : "") + std::to_string(r.lastRun.deaths[i]);
            frames += (i ? "," : "") + std::to_string(r.lastRun.frames[i]);
        }
        out += "last-run deaths=" + deaths + " frames=" + frames + "\n";
    } else {
        out += "last-run none\n";
    }
    for (int32_t i = 0; i < kStageCount; ++i) {
        const StageRecord& s = r.stages[i];
        out += "stage " + stageName(i) + " deaths=" + std::to_string(s.deaths) + " frames=" +
               std::to_string(s.frames) + " clears=" + std::to_string(s.clears) + " best-frames=" +
               bestText(s.bestFrames) + " fewest-deaths=" + bestText(s.fewestDeaths) + "\n";
    }
    for (int32_t a = 0; a < kAreaCount; ++a) {
        const AreaRecord& ar = r.areas[a];
        std::string causes;
        for (const CauseCount& c : ar.causes)
            causes += (causes.empty() ? "" : ",") + causeName(c.cause) + ":" + std::to_string(c.count);
        out += "area " + areaName(a) + " deaths=" + std::to_string(ar.deaths) +
               " causes=" + (causes.empty() ? "none" : causes) + "\n";
        out += "places " + areaName(a);
        for (const DeathPlace& p : ar.places) out += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        out += "\n";
    }
    out += "end\n";
    return out;
}

std::string loadRecord(SaveFile& file, Record& out) {
    out = Record{};
    const std::string notice =
        file.load([&](const std::string& text, std::string& error) { return parseRecord(text, out, error); });
    if (!notice.empty()) out = Record{};
    return notice;
}

bool saveRecord(SaveFile& file, const Record& record, std::string& notice) {
    return file.save(formatRecord(record), notice);
}
