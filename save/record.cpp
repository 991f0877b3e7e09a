/*
 * Keeps the player's record of deaths, play time and clears by area and by stage, plus the last
 * finished run and its bests. Every count goes through addCapped, so it stops at kMaxRecordCount
 * instead of overflowing. Every new name must pass validRecordName, and each table stops growing
 * at kMaxRecordNames; the note functions return false instead. Death causes are kept per area as
 * CauseCount lists sorted by cause and merged by addCause. causeName and causeFromName turn causes
 * into names such as "enemy-12" and back.
 */
#include "save/record.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_fields.h"
#include "save/record_text.h"

namespace {

// Indexed by cause kind, so the order must match the kind constants.
constexpr const char* kCauseNames[kCauseKindCount] = {"enemy", "block",   "fixture", "fall", "lava",
                                                       "time-out", "give-up", "other", "lift", "pipe"};

bool hasNumber(int32_t kind) {
    return kind == kCauseEnemy || kind == kCauseBlock || kind == kCauseFixture || kind == kCauseLift ||
           kind == kCausePipe;
}

// A kind without a number must carry number 0, so each cause has one form only; e.g. {kCauseFall,
// 3} is refused.
bool validCause(DeathCause c) {
    if (c.kind < 0 || c.kind >= kCauseKindCount) return false;
    return hasNumber(c.kind) ? (c.number >= 0 && c.number <= kMaxCauseNumber) : c.number == 0;
}

}  // namespace

// A b of zero or less leaves a unchanged. Testing a against kMaxRecordCount - b avoids computing
// an a + b that could overflow; e.g. a = kMaxRecordCount - 1 and b = 5 gives kMaxRecordCount.
int64_t addCapped(int64_t a, int64_t b) {
    if (b <= 0) return a;
    return a >= kMaxRecordCount - b ? kMaxRecordCount : a + b;
}

// Keeps causes sorted by cause and free of duplicates. A cause already present has count added to
// it, capped; a new one is inserted at its sorted place.
void addCause(std::vector<CauseCount>& causes, DeathCause cause, int64_t count) {
    auto at = std::lower_bound(causes.begin(), causes.end(), cause,
                               [](const CauseCount& c, DeathCause d) { return c.cause < d; });
    if (at != causes.end() && at->cause == cause) {
        at->count = addCapped(at->count, count);
        return;
    }
    causes.insert(at, CauseCount{cause, count});
}

// Accepts 1 to 40 characters, each an ASCII letter, a digit, '-', '_' or '.'.
bool validRecordName(std::string_view name) {
    if (name.empty() || name.size() > 40) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return true;
}

// An unknown area gives a shared empty record, so callers get a reference without the map growing.
const AreaRecord& areaRecord(const Record& record, const std::string& area) {
    static const AreaRecord kNone;
    const auto it = record.areas.find(area);
    return it == record.areas.end() ? kNone : it->second;
}

const StageRecord& stageRecord(const Record& record, const std::string& stage) {
    static const StageRecord kNone;
    const auto it = record.stages.find(stage);
    return it == record.stages.end() ? kNone : it->second;
}

// Example: {kCauseEnemy, 12} gives "enemy-12", {kCauseLava, 0} gives "lava", and any invalid cause
// gives "other".
std::string causeName(DeathCause cause) {
    if (!validCause(cause)) return "other";
    std::string n = kCauseNames[cause.kind];
    if (hasNumber(cause.kind)) n += "-" + std::to_string(cause.number);
    return n;
}

// Example: "enemy-12" gives {kCauseEnemy, 12}. "enemy-" fails the length test and is skipped. Once
// a numbered prefix matches, bad digits end the search with false; later kinds are not tried.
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
        // "enemy-012" is refused, so reading a name back always gives the spelling causeName
        // writes.
        if (digits.size() > 1 && digits[0] == '0') return false;   // one spelling per cause
        int64_t n = 0;
        // A sign after the dash is refused even where the value would be in range, e.g.
        // "enemy--0".
        if (digits[0] == '-' || !parseInteger(digits, 0, kMaxCauseNumber, n)) return false;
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

// Returns the existing stage entry, or appends one with zero counts. It gives nullptr for a bad
// name, or for a new stage once kMaxRecordNames stages are held.
RunStage* RunSummary::of(const std::string& stage) {
    for (RunStage& s : stages)
        if (s.stage == stage) return &s;
    if (!validRecordName(stage) || stages.size() >= static_cast<size_t>(kMaxRecordNames)) return nullptr;
    stages.push_back({stage, 0, 0});
    return &stages.back();
}

// Summed through addCapped, so the total stops at kMaxRecordCount.
int64_t RunSummary::totalDeaths() const {
    int64_t n = 0;
    for (const RunStage& s : stages) n = addCapped(n, s.deaths);
    return n;
}

int64_t RunSummary::totalFrames() const {
    int64_t n = 0;
    for (const RunStage& s : stages) n = addCapped(n, s.frames);
    return n;
}

namespace {

// The entry of a name in one of the record's tables, made when new; nullptr
// for a bad name or a new one past kMaxRecordNames.
template <typename T>
T* entryOf(std::map<std::string, T>& table, const std::string& name) {
    const auto it = table.find(name);
    if (it != table.end()) return &it->second;
    if (!validRecordName(name) || table.size() >= static_cast<size_t>(kMaxRecordNames)) return nullptr;
    return &table[name];
}

}  // namespace

// All checks run before anything changes, so a false return leaves the record as it was. They also
// guarantee that the entryOf calls below find or make an entry and never return nullptr.
bool noteDeath(Record& record, const std::string& area, const std::string& stage, DeathCause cause, int32_t x,
               int32_t y) {
    if (!validCause(cause) || !validRecordName(area) || !validRecordName(stage)) return false;
    if (!record.areas.count(area) && record.areas.size() >= static_cast<size_t>(kMaxRecordNames)) return false;
    if (!record.stages.count(stage) && record.stages.size() >= static_cast<size_t>(kMaxRecordNames)) return false;
    AreaRecord& a = *entryOf(record.areas, area);
    bool known = false;
    for (const CauseCount& c : a.causes) known = known || c.cause == cause;
    // A new cause past the last free place counts as "other", which always
    // has its place.
    const DeathCause other{kCauseOther, 0};
    // A new cause is turned into "other" once the list holds kCausesKept - 1 causes. Adding
    // "other" then fills the last place, and after that every new cause maps to the existing
    // "other", so the list never exceeds kCausesKept.
    if (!known && cause != other && a.causes.size() >= static_cast<size_t>(kCausesKept) - 1) cause = other;
    addCause(a.causes, cause, 1);
    a.deaths = addCapped(a.deaths, 1);
    // When the list is full, all but the newest kPlacesKept - 1 places are dropped, so after the
    // push it holds exactly kPlacesKept.
    if (a.places.size() >= static_cast<size_t>(kPlacesKept))
        a.places.erase(a.places.begin(), a.places.end() - (kPlacesKept - 1));
    a.places.push_back({x, y});
    StageRecord& s = *entryOf(record.stages, stage);
    s.deaths = addCapped(s.deaths, 1);
    record.totalDeaths = addCapped(record.totalDeaths, 1);
    return true;
}

// Negative frames are refused; the stage entry is made if it is new.
bool notePlayFrames(Record& record, const std::string& stage, int64_t frames) {
    if (frames < 0) return false;
    StageRecord* s = entryOf(record.stages, stage);
    if (!s) return false;
    s->frames = addCapped(s->frames, frames);
    record.totalFrames = addCapped(record.totalFrames, frames);
    return true;
}

// A negative bestFrames or fewestDeaths means no clear yet, so the first clear always sets them.
// The values are capped first, so the bests are capped as well.
bool noteStageFinished(Record& record, const std::string& stage, int64_t frames, int64_t deaths) {
    if (frames < 0 || deaths < 0) return false;
    StageRecord* st = entryOf(record.stages, stage);
    if (!st) return false;
    frames = std::min(frames, kMaxRecordCount);
    deaths = std::min(deaths, kMaxRecordCount);
    StageRecord& s = *st;
    s.clears = addCapped(s.clears, 1);
    if (s.bestFrames < 0 || frames < s.bestFrames) s.bestFrames = frames;
    if (s.fewestDeaths < 0 || deaths < s.fewestDeaths) s.fewestDeaths = deaths;
    return true;
}

// Gives nullptr for a bad name, or for a new stage once the table is full.
SplitRecord* stageSplitsOf(Record& record, const std::string& stage) { return entryOf(record.stageSplits, stage); }

// The run is rebuilt through RunSummary::of, which drops bad names and stages past the limit.
// Counts are clamped to 0 to kMaxRecordCount. For a stage listed twice, the later counts overwrite
// the earlier ones. An assisted run is kept as the last run but never touches runsFinished or the
// bests.
void noteRunFinished(Record& record, const RunSummary& run, bool assisted) {
    RunSummary r;
    for (const RunStage& s : run.stages) {
        RunStage* to = r.of(s.stage);
        if (!to) continue;
        to->deaths = std::clamp<int64_t>(s.deaths, 0, kMaxRecordCount);
        to->frames = std::clamp<int64_t>(s.frames, 0, kMaxRecordCount);
    }
    record.hasLastRun = true;
    record.lastRun = r;
    record.lastRunAssisted = assisted;
    if (assisted) {
        record.assistedRuns = addCapped(record.assistedRuns, 1);
        return;
    }
    record.runsFinished = addCapped(record.runsFinished, 1);
    const int64_t frames = r.totalFrames(), deaths = r.totalDeaths();
    if (record.bestRunFrames < 0 || frames < record.bestRunFrames) record.bestRunFrames = frames;
    if (record.fewestRunDeaths < 0 || deaths < record.fewestRunDeaths) record.fewestRunDeaths = deaths;
}

// Highest count first, with ties in cause order. The sort is on a copy, so the stored list stays
// sorted by cause; an n above the size keeps everything.
std::vector<CauseCount> topCauses(const std::vector<CauseCount>& causes, size_t n) {
    std::vector<CauseCount> out = causes;
    std::stable_sort(out.begin(), out.end(), [](const CauseCount& a, const CauseCount& b) {
        if (a.count != b.count) return a.count > b.count;
        return a.cause < b.cause;
    });
    if (out.size() > n) out.resize(n);
    return out;
}

// An area missing from the record adds nothing, because areaRecord gives it an empty list.
std::vector<CauseCount> areasCauses(const Record& record, const std::vector<std::string>& areas) {
    std::vector<CauseCount> out;
    for (const std::string& a : areas)
        for (const CauseCount& c : areaRecord(record, a).causes) addCause(out, c.cause, c.count);
    return out;
}

std::string formatFrames(int64_t frames) {
    // A negative value means there is no time, e.g. an unset best.
    if (frames < 0) return "-";
    // Hundredths of a second at 30 frames a second, truncated.
    const int64_t hundredths = frames / 3 * 10 + frames % 3 * 10 / 3;
    const int64_t seconds = hundredths / 100, minutes = seconds / 60, hours = minutes / 60;
    char text[64];
    // Hours appear only from one hour on: 108000 frames gives 360000 hundredths, shown as
    // "1:00:00.00".
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes % 60), static_cast<long long>(seconds % 60),
                      static_cast<long long>(hundredths % 100));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds % 60), static_cast<long long>(hundredths % 100));
    return text;
}
