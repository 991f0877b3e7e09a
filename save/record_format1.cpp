// The record's first format, a line per part, read so that the record of an
// earlier version of the game carries over (it is saved in today's format):
//
//   pelkin2-record 1
//   totals deaths=120 frames=345678
//   runs finished=2 best-frames=40000 fewest-deaths=12
//   last-run deaths=3,5,0,1,2,0,0,4,9 frames=1234,2345,...   (or: last-run none)
//   stage 1-1 deaths=12 frames=4567 clears=2 best-frames=1234 fewest-deaths=0
//   area 1-1-0 deaths=12 causes=enemy-3:8,fall:4               (or: causes=none)
//   places 1-1-0 1203,388 977,402 ...
//   end
#include "save/record_format1.h"

#include <map>

#include "platform/text_fields.h"
#include "save/record_text.h"

namespace {

// The last run's lists hold one number per stage of the game as it was
// then, in this order.
const char* const kFormat1Stages[] = {"1-1", "1-2", "1-3", "1-4", "2-1", "2-2", "2-3", "2-4", "3-1"};
// Each last-run list must hold exactly this many numbers.
constexpr size_t kFormat1StageCount = std::size(kFormat1Stages);

// The most words a line holds: a places line's kind, its area and the places
// an area keeps. A longer line is refused before its words are looked at, so
// a file of any length is read in one pass.
constexpr size_t kMaxLineWords = 2 + static_cast<size_t>(kPlacesKept);

// The name=value words after a line's first `from` words, each wanted once.
struct Fields {
    // The views point into the line being read, so a Fields must not outlive its words; readLine
    // keeps it local.
    std::map<std::string, std::string_view> values;
    // Each word from `from` on must be name=value with a nonempty name; the value may be empty.
    // "deaths=12" gives deaths and "12", and a name given twice fails.
    bool read(const std::vector<std::string_view>& ws, size_t from, std::string& why) {
        for (size_t i = from; i < ws.size(); ++i) {
            const size_t eq = ws[i].find('=');
            if (eq == std::string_view::npos || eq == 0) {
                why = "expected name=value, found " + quoted(ws[i]);
                return false;
            }
            if (!values.emplace(std::string(ws[i].substr(0, eq)), ws[i].substr(eq + 1)).second) {
                why = std::string(ws[i].substr(0, eq)) + " is given twice";
                return false;
            }
        }
        return true;
    }
    // Removes what it takes, so done() can tell which fields nobody asked for.
    bool take(const char* name, std::string_view& out, std::string& why) {
        const auto it = values.find(name);
        if (it == values.end()) {
            why = std::string(name) + "= is missing";
            return false;
        }
        out = it->second;
        values.erase(it);
        return true;
    }
    // Takes a field and reads it as a count, or as a best when `best` is set.
    bool count(const char* name, int64_t& out, std::string& why, bool best = false) {
        std::string_view v;
        if (!take(name, v, why)) return false;
        if (!(best ? parseRecordBest(v, out) : parseRecordCount(v, out))) {
            why = std::string(name) + ": bad number " + quoted(v);
            return false;
        }
        return true;
    }
    // Any field left over is unknown; the first by name order is reported.
    bool done(std::string& why) {
        if (values.empty()) return true;
        why = "unknown field " + quoted(values.begin()->first);
        return false;
    }
};

// "3,5,0,1,2,0,0,4,9" sets stage 1-1 to 3 through 3-1 to 9. Called for deaths and then frames: the
// second call finds the entries the first one added, so both lists fill the same nine stages. The
// nine names are valid and far under kMaxRecordNames, so of() always yields an entry.
bool readRunList(std::string_view text, bool deaths, RunSummary& run, std::string& why) {
    const std::vector<std::string_view> parts = splitList(text, ',');
    if (parts.size() != kFormat1StageCount) {
        why = "wants " + std::to_string(kFormat1StageCount) + " numbers, one per stage";
        return false;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        int64_t n = 0;
        if (!parseRecordCount(parts[i], n)) {
            why = "bad number " + quoted(parts[i]);
            return false;
        }
        RunStage* s = run.of(kFormat1Stages[i]);
        (deaths ? s->deaths : s->frames) = n;
    }
    return true;
}

// One line after the version line; `part` names it for "given twice".
bool readLine(const std::vector<std::string_view>& ws, Record& r, std::string& part, std::string& why) {
    // `part` is the line's kind, or kind and name for stage, area and places lines; the caller
    // refuses a part met twice.
    const std::string_view kind = ws[0];
    const std::string name = ws.size() > 1 ? std::string(ws[1]) : "";
    Fields f;
    // "end" must carry no fields; "totals" and "runs" must carry exactly the fields they name, no
    // more.
    if (kind == "totals" || kind == "runs" || kind == "end") {
        part = std::string(kind);
        if (!f.read(ws, 1, why)) return false;
        if (kind == "end") return f.done(why);
        if (kind == "totals")
            return f.count("deaths", r.totalDeaths, why) && f.count("frames", r.totalFrames, why) && f.done(why);
        return f.count("finished", r.runsFinished, why) && f.count("best-frames", r.bestRunFrames, why, true) &&
               f.count("fewest-deaths", r.fewestRunDeaths, why, true) && f.done(why);
    }
    if (kind == "last-run") {
        part = "last-run";
        // "last-run none" leaves hasLastRun false and the run empty.
        if (ws.size() == 2 && ws[1] == "none") return true;
        std::string_view deaths, frames;
        if (!f.read(ws, 1, why) || !f.take("deaths", deaths, why) || !f.take("frames", frames, why) || !f.done(why))
            return false;
        r.hasLastRun = true;
        if (!readRunList(deaths, true, r.lastRun, why)) return why = "deaths: " + why, false;
        if (!readRunList(frames, false, r.lastRun, why)) return why = "frames: " + why, false;
        return true;
    }
    if (kind != "stage" && kind != "area" && kind != "places") {
        why = "unknown line " + quoted(kind);
        return false;
    }
    if (!validRecordName(name)) {
        why = std::string(kind) + ": bad name " + quoted(name);
        return false;
    }
    // "area 1-1-0" and "places 1-1-0" are different parts, so one area may have one of each line,
    // in either order.
    part = std::string(kind) + " " + name;
    // As in the INI reader, a new name past kMaxRecordNames is refused while a known one passes.
    if ((kind == "stage" ? r.stages.size() : r.areas.size()) >= static_cast<size_t>(kMaxRecordNames) &&
        !(kind == "stage" ? r.stages.count(name) : r.areas.count(name))) {
        why = "more than " + std::to_string(kMaxRecordNames) + " " + std::string(kind) + "s";
        return false;
    }
    if (kind == "stage") {
        StageRecord& st = r.stages[name];
        return f.read(ws, 2, why) && f.count("deaths", st.deaths, why) && f.count("frames", st.frames, why) &&
               f.count("clears", st.clears, why) && f.count("best-frames", st.bestFrames, why, true) &&
               f.count("fewest-deaths", st.fewestDeaths, why, true) && f.done(why);
    }
    // Area and places lines both fill this entry; a places line seen first creates the area, and
    // its area line then sets deaths and causes.
    AreaRecord& a = r.areas[name];
    if (kind == "places") {
        // Places are the words after the name; the line's word cap keeps them to kPlacesKept.
        for (size_t i = 2; i < ws.size(); ++i)
            if (!addPlaceText(a, ws[i], why)) return why = "places " + name + ": " + why, false;
        return true;
    }
    std::string_view causes;
    if (!f.read(ws, 2, why) || !f.count("deaths", a.deaths, why) || !f.take("causes", causes, why) || !f.done(why))
        return false;
    // The causes of this line alone must add up to deaths; "none" sums to 0, so deaths must then
    // be 0. deaths=12 with causes=enemy-3:8,fall:4 sums to 12 and reads.
    int64_t sum = 0;
    if (causes != "none")
        for (std::string_view item : splitList(causes, ','))
            if (!addCauseText(a, item, sum, why)) return why = "area " + name + ": " + why, false;
    if (sum != a.deaths) {
        why = "area " + name + ": deaths=" + std::to_string(a.deaths) + " but its causes add up to " +
              std::to_string(sum);
        return false;
    }
    return true;
}

}  // namespace

// The first line holding any words decides: it must be exactly "pelkin2-record 1".
bool isRecordFormat1(const std::string& text) {
    TextLines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::vector<std::string_view> ws = splitWords(line);
        if (ws.empty()) continue;
        return ws.size() == 2 && ws[0] == "pelkin2-record" && ws[1] == "1";
    }
    return false;
}

// Reads line by line in one pass: comments and blank lines are skipped, the version line is passed
// over, and each later line is read into the record by readLine. A part met twice, or anything
// after the end line, fails.
bool parseRecordFormat1(const std::string& text, const std::string& fileName, Record& out, std::string& error) {
    Record r;
    std::map<std::string, int32_t> lineOf;   // the line of each part
    TextLines lines(text);
    std::string_view line;
    bool versionSeen = false, ended = false;
    while (lines.next(line)) {
        const std::vector<std::string_view> ws = splitWords(line);
        if (ws.empty() || ws[0][0] == '#') continue;
        auto fail = [&](const std::string& what) {
            error = placeLine(fileName, lines.number(), what);
            return false;
        };
        // Tested before the version line is passed over, so every line is held to the cap.
        if (ws.size() > kMaxLineWords) return fail("more than " + std::to_string(kMaxLineWords) + " words on the line");
        // isRecordFormat1 has proved that the first line with words is the version line, and it
        // does not start with '#', so this skips exactly that line.
        if (!versionSeen) {   // isRecordFormat1 has seen it
            versionSeen = true;
            continue;
        }
        if (ended) return fail("something after the end line");
        std::string part, why;
        if (!readLine(ws, r, part, why)) return fail(why);
        // readLine has already written into `r` by now; that does no harm, because a failure drops
        // `r`.
        if (lineOf.count(part))
            return fail(part + " is given twice (first on line " + std::to_string(lineOf[part]) + ")");
        lineOf[part] = lines.number();
        ended = part == "end";
    }
    // The totals, runs, last-run and end lines must all be there; stage, area and places lines may
    // be absent. Missing ones are reported at the last line read.
    for (const char* part : {"totals", "runs", "last-run", "end"})
        if (!lineOf.count(part)) {
            error = placeLine(fileName, lines.number(),
                              std::string("the ") + part + " line is missing (the file is cut short)");
            return false;
        }
    RecordFault fault;
    // fault.where is looked up among the parts read, so a fault about "runs" points at the runs
    // line; an unknown part falls back to the last line.
    if (!checkRecord(r, fault)) {
        const auto it = lineOf.find(fault.where);
        error = placeLine(fileName, it == lineOf.end() ? lines.number() : it->second, fault.where + ": " + fault.what);
        return false;
    }
    out = std::move(r);
    return true;
}
