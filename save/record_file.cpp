// The record's file: an INI file with a section for the totals, one for the
// last finished run, and one per stage and per area that has a record:
//
//   [pelkin2-record]
//   format = 2
//   deaths = 120                 every death recorded
//   frames = 345678              every frame played (30 a second)
//   runs-finished = 2
//   best-run-frames = 40000      (none before the first finished run)
//   fewest-run-deaths = 12
//
//   [last-run]                   each stage of it in the order played
//   1-1 = 3 1234                 deaths, frames
//
//   assisted-runs = 1           runs finished with assist (none when left out)
//   last-run-assisted = yes      the last run used assist (no when left out)
//
//   [splits run]                 the runs' splits: the fastest run's, the last
//   best = 1-1:1234 1-2-1:1900   run's, each a split and its frames from the
//   last = 1-1:1240 1-2-1:1950   start, and each segment's fastest time ever
//   golds = start>1-1:1234 1-1>1-2-1:650
//
//   [splits 1-2]                 the same for a stage, from the stage's start
//
//   [stage 1-1]
//   deaths = 12
//   frames = 4567
//   clears = 2
//   best-frames = 1234           (none before the first clear)
//   fewest-deaths = 0
//
//   [area 1-1-0]
//   deaths = 12
//   causes = enemy-3:8 fall:4    a cause and its count, each cause once
//   places = 1203,388 977,402    the last deaths in world pixels, oldest first
//
// Lists longer than a line (libinih reads 200 bytes a line) go on over more
// `causes`, `places`, `best`, `last` and `golds` lines, each adding to the
// one before. The sections and entries of the splits and of assist came
// after the first files of this format: a file without them reads as before.
#include <map>
#include <set>

#include "platform/text_fields.h"
#include "save/ini_file.h"
#include "save/record.h"
#include "save/record_format1.h"
#include "save/record_text.h"
#include "save/storage.h"

namespace {

// Named both as the top section and as the place parseRecord looks for `format`; checkRecord's
// "runs" fault is reported against this section too.
constexpr const char* kTopSection = "pelkin2-record";
// The entries the top section must have, in the order of the Record fields that entry() points at;
// from index 3 on (best-run-frames, fewest-run-deaths) they are bests and are read with
// parseRecordBest, the reader of what recordBestText writes.
constexpr const char* kTopNames[] = {"deaths", "frames", "runs-finished", "best-run-frames", "fewest-run-deaths"};
// The same for each [stage ...] section: the order matches the StageRecord pointers in entry(),
// and best-frames and fewest-deaths (index 3 and 4) are read as bests.
constexpr const char* kStageNames[] = {"deaths", "frames", "clears", "best-frames", "fewest-deaths"};

// Reads the entries of one file into a Record one by one. Across entries it keeps each
// section-and-name pair read, each area's running cause sum and the line of its deaths, and each
// section's first line. The checks for missing entries and cause sums run only after every entry
// is in, because an area's causes may span several lines and come before or after its deaths.
class Reader {
public:
    // Only references are held, so the file name and error string must outlive the reader, as
    // parseRecord's locals do.
    Reader(const std::string& fileName, std::string& error) : file_(fileName), error_(error) {}

    // Every failure comes through here, so `error` is always one placed line and the caller can
    // return this false at once.
    bool fail(int32_t line, const std::string& what) {
        error_ = placeLine(file_, line, what);
        return false;
    }

    // Stops at the first bad entry and may leave `r` half filled; parseRecord reads into a fresh
    // Record and moves it out only on success.
    bool run(const std::vector<IniEntry>& entries, Record& r) {
        for (const IniEntry& e : entries)
            if (!entry(e, r)) return false;
        return missing(r) && sums(r);
    }

    // emplace keeps the first line met in each section; errors about a whole section (an entry
    // missing, a checkRecord fault) are placed there.
    std::map<std::string, int32_t> firstLine;   // of each section

private:
    // `best` picks the reader for fields that may hold no best yet; all others are plain counts.
    bool number(const IniEntry& e, int64_t& out, bool best = false) {
        if (best ? parseRecordBest(e.value, out) : parseRecordCount(e.value, out)) return true;
        return fail(e.line, "[" + e.section + "] " + e.name + ": bad number " + quoted(e.value));
    }

    // "area 1-2-0" gives "area"; a section with no space gives itself whole.
    static std::string sectionKind(const std::string& section) { return section.substr(0, section.find(' ')); }

    // "1-2-1:1900": a split and its frames, after the splits before it.
    static bool addSplitText(SplitTimes& times, std::string_view item, std::string& why) {
        // The frames follow the last colon. Without a colon the whole item becomes `name` only so
        // the error text below can be built.
        const size_t colon = item.rfind(':');
        int64_t frames = 0;
        const std::string name(item.substr(0, colon == std::string_view::npos ? item.size() : colon));
        if (colon == std::string_view::npos || !validRecordName(name) ||
            !parseRecordCount(item.substr(colon + 1), frames)) {
            why = "bad split " + quoted(item) + " (a name and its frames, as 1-2-1:1900)";
            return false;
        }
        // A linear search is enough here: `times` never grows past kMaxSplits.
        for (const SplitTime& s : times)
            if (s.name == name) {
                why = "split " + name + " is given twice";
                return false;
            }
        // Frames may stay equal but never fall from one split to the next: "1-1:1234 1-2-1:1900"
        // reads, "1-1:1900 1-2-1:1234" fails on 1-2-1.
        if (!times.empty() && frames < times.back().frames) {
            why = "split " + name + " comes before the split ahead of it";
            return false;
        }
        // The cap is tested last, so an item past kMaxSplits is refused even when it is well
        // formed.
        if (times.size() >= static_cast<size_t>(kMaxSplits)) {
            why = "more than " + std::to_string(kMaxSplits) + " splits";
            return false;
        }
        times.push_back({name, frames});
        return true;
    }

    // "1-2-1>1-2:650": a segment and its fastest frames.
    static bool addGoldText(std::map<std::string, int64_t>& golds, std::string_view item, std::string& why) {
        // The segment is everything before the last colon, two splits joined by '>'.
        const size_t colon = item.rfind(':');
        const std::string name(item.substr(0, colon == std::string_view::npos ? item.size() : colon));
        const size_t arrow = name.find('>');
        int64_t frames = 0;
        // The part before the first '>' must be kSplitStart itself or a record name, and the part
        // after must be a record name: "start>1-1:1234" and "1-1>1-2-1:650" read, "1-1:650" has no
        // '>' and fails.
        const bool named = arrow != std::string::npos &&
                           (name.compare(0, arrow, kSplitStart) == 0 ? arrow == std::string(kSplitStart).size()
                                                                     : validRecordName(name.substr(0, arrow))) &&
                           validRecordName(name.substr(arrow + 1));
        if (colon == std::string_view::npos || !named || !parseRecordCount(item.substr(colon + 1), frames)) {
            why = "bad segment " + quoted(item) + " (two splits and the frames between, as 1-2-1>1-2:650)";
            return false;
        }
        // Golds are a map, so duplicates are refused here and formatRecord writes them back in
        // segment-name order.
        if (golds.count(name)) {
            why = "segment " + name + " is given twice";
            return false;
        }
        // At most kMaxRecordNames segments per split record, whichever list line they come on.
        if (golds.size() >= static_cast<size_t>(kMaxRecordNames)) {
            why = "more than " + std::to_string(kMaxRecordNames) + " segments";
            return false;
        }
        golds[name] = frames;
        return true;
    }

    // A new name passes only while the table holds fewer than kMaxRecordNames; a name already in
    // it always passes, so later lines of a known section are never refused. Must run before
    // operator[] adds the name.
    template <typename T>
    bool bounded(const std::map<std::string, T>& table, const std::string& name, const IniEntry& e) {
        if (table.count(name) || table.size() < static_cast<size_t>(kMaxRecordNames)) return true;
        return fail(e.line, "more than " + std::to_string(kMaxRecordNames) + " sections like [" + e.section + "]");
    }

    // Sorts one entry by its section: the top section, [last-run], [splits ...], [stage ...] or
    // [area ...]; anything else fails.
    bool entry(const IniEntry& e, Record& r) {
        // Recorded before any check, so even a section whose entries fail has a line to report.
        firstLine.emplace(e.section, e.line);
        const std::string where = "[" + e.section + "] ";
        // Only list entries may come more than once, each adding to the last; any other pair seen
        // twice fails, `format` included, since this runs before format is let through below.
        const bool repeats = e.name == "causes" || e.name == "places" ||
                             (sectionKind(e.section) == "splits" && (e.name == "best" || e.name == "last" || e.name == "golds"));
        if (!repeats && !seen_.insert(e.section + "\n" + e.name).second)
            return fail(e.line, where + e.name + " is given twice");
        const size_t space = e.section.find(' ');
        const std::string kind = e.section.substr(0, space);
        // A section with no space gets an empty name, which validRecordName refuses below.
        const std::string name = space == std::string::npos ? "" : e.section.substr(space + 1);
        if (e.section == kTopSection) {
            // parseRecord has already checked the version, so here the entry needs only to be
            // accepted.
            if (e.name == "format") return true;   // read first, by parseRecord
            if (e.name == "assisted-runs") return number(e, r.assistedRuns);
            if (e.name == "last-run-assisted") {
                // The comma makes the assignment and then returns true.
                if (e.value == "yes" || e.value == "no") return r.lastRunAssisted = e.value == "yes", true;
                return fail(e.line, where + e.name + ": wants yes or no, found " + quoted(e.value));
            }
            // Pointers in kTopNames order, so the index found also says whether the entry is a
            // best.
            int64_t* fields[] = {&r.totalDeaths, &r.totalFrames, &r.runsFinished, &r.bestRunFrames,
                                 &r.fewestRunDeaths};
            for (size_t i = 0; i < std::size(kTopNames); ++i)
                if (e.name == kTopNames[i]) return number(e, *fields[i], i >= 3);
            return fail(e.line, where + "unknown entry " + quoted(e.name));
        }
        // Each entry names a stage and holds "deaths frames". of() appends stages as they are met,
        // so the file's line order becomes the order played; it returns nullptr for a bad name or
        // past kMaxRecordNames stages.
        if (e.section == "last-run") {
            const std::vector<std::string_view> ws = splitWords(e.value);
            RunStage* s = r.lastRun.of(e.name);
            if (!s) return fail(e.line, where + "bad stage " + quoted(e.name));
            if (ws.size() != 2 || !parseRecordCount(ws[0], s->deaths) || !parseRecordCount(ws[1], s->frames))
                return fail(e.line, where + e.name + ": wants deaths and frames, found " + quoted(e.value));
            // Set by any valid line; an empty [last-run] section leaves it false.
            r.hasLastRun = true;
            return true;
        }
        // "run" always means the runs' splits, never a stage of that name; any other section name
        // must be a record name.
        if (kind == "splits" && (name == "run" || validRecordName(name))) {
            SplitRecord* sr = &r.runSplits;
            if (name != "run") {
                // The cap is checked before operator[] creates the stage's split record.
                if (!bounded(r.stageSplits, name, e)) return false;
                sr = &r.stageSplits[name];
            }
            std::string why;
            if (e.name == "best" || e.name == "last") {
                // Each best or last line appends to the same list, so a list that writeList broke
                // over lines reads back whole, and the order and duplicate checks run across the
                // lines.
                SplitTimes& times = e.name == "best" ? sr->best : sr->last;
                for (std::string_view item : splitWords(e.value))
                    if (!addSplitText(times, item, why)) return fail(e.line, where + e.name + ": " + why);
                return true;
            }
            if (e.name == "golds") {
                for (std::string_view item : splitWords(e.value))
                    if (!addGoldText(sr->golds, item, why)) return fail(e.line, where + "golds: " + why);
                return true;
            }
            return fail(e.line, where + "unknown entry " + quoted(e.name));
        }
        // What is left must be a stage or an area with a valid name; a [splits ...] with a bad
        // name also ends here.
        if ((kind != "stage" && kind != "area") || !validRecordName(name))
            return fail(e.line, "unknown section " + quoted("[" + e.section + "]"));
        if (kind == "stage") {
            if (!bounded(r.stages, name, e)) return false;
            StageRecord& st = r.stages[name];
            int64_t* fields[] = {&st.deaths, &st.frames, &st.clears, &st.bestFrames, &st.fewestDeaths};
            for (size_t i = 0; i < std::size(kStageNames); ++i)
                if (e.name == kStageNames[i]) return number(e, *fields[i], i >= 3);
            return fail(e.line, where + "unknown entry " + quoted(e.name));
        }
        if (!bounded(r.areas, name, e)) return false;
        AreaRecord& a = r.areas[name];
        std::string why;
        if (e.name == "deaths") {
            // Remembered so a sum that does not match is reported on the deaths line rather than a
            // causes line.
            deathsLine_[name] = e.line;
            return number(e, a.deaths);
        }
        if (e.name == "causes") {
            // addCauseText adds each count into causeSums_[name], which sums() compares with
            // deaths once every line is read.
            for (std::string_view item : splitWords(e.value))
                if (!addCauseText(a, item, causeSums_[name], why)) return fail(e.line, where + why);
            return true;
        }
        if (e.name == "places") {
            for (std::string_view item : splitWords(e.value))
                if (!addPlaceText(a, item, why)) return fail(e.line, where + why);
            return true;
        }
        return fail(e.line, where + "unknown entry " + quoted(e.name));
    }

    // Every entry a section must have.
    bool missing(const Record& r) {
        auto need = [&](const std::string& section, const char* name) {
            if (seen_.count(section + "\n" + name)) return true;
            const auto it = firstLine.find(section);
            return fail(it == firstLine.end() ? 1 : it->second, "[" + section + "] " + name + " is missing");
        };
        for (const char* n : kTopNames)
            if (!need(kTopSection, n)) return false;
        for (const auto& [name, st] : r.stages)
            for (const char* n : kStageNames)
                if (!need("stage " + name, n)) return false;
        for (const auto& [name, a] : r.areas)
            if (!need("area " + name, "deaths")) return false;
        return true;
    }

    // An area with no causes line sums to 0 through operator[]. With deaths = 5 and causes
    // enemy-3:3 fall:1 the sum is 4 and reading fails on the deaths line, which missing() has made
    // sure exists.
    bool sums(const Record& r) {
        for (const auto& [name, a] : r.areas)
            if (causeSums_[name] != a.deaths)
                return fail(deathsLine_[name], "[area " + name + "] deaths = " + std::to_string(a.deaths) +
                                                   " but its causes add up to " + std::to_string(causeSums_[name]));
        return true;
    }

    const std::string& file_;
    std::string& error_;
    // Keys are section and name joined by "\n".
    std::set<std::string> seen_;               // section and name of each entry read
    // Each area's running sum of the cause counts read so far.
    std::map<std::string, int64_t> causeSums_;
    // The line of each area's deaths entry.
    std::map<std::string, int32_t> deathsLine_;
};

// `key = items` over as many lines as the items need, none longer than
// libinih reads; nothing for no items.
void writeList(std::string& out, const char* key, const std::vector<std::string>& items) {
    // Each item goes after a space; a line is ended when the next item would take it past
    // kMaxIniLine, and the next line starts again with "key =", which the reader adds to the one
    // before. An item too long alone still gets a line of its own.
    std::string line;
    for (const std::string& item : items) {
        if (!line.empty() && line.size() + 1 + item.size() > kMaxIniLine) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? std::string(key) + " =" : std::string()) + " " + item;
    }
    if (!line.empty()) out += line + "\n";
}

// Each split as "name:frames", in list order, the form addSplitText reads back.
std::vector<std::string> splitItems(const SplitTimes& times) {
    std::vector<std::string> items;
    for (const SplitTime& s : times) items.push_back(s.name + ":" + std::to_string(s.frames));
    return items;
}

// A section of splits; none when there is nothing in it.
void writeSplits(std::string& out, const std::string& name, const SplitRecord& sr) {
    // A record with no splits writes no [splits] section, so it reads back the same with the split
    // fields empty.
    if (sr.best.empty() && sr.last.empty() && sr.golds.empty()) return;
    out += "\n[splits " + name + "]\n";
    writeList(out, "best", splitItems(sr.best));
    writeList(out, "last", splitItems(sr.last));
    std::vector<std::string> golds;
    // Map order, so golds come out sorted by segment name.
    for (const auto& [segment, frames] : sr.golds) golds.push_back(segment + ":" + std::to_string(frames));
    writeList(out, "golds", golds);
}

}  // namespace

// The first format is known by its version line and read by its own parser; anything else must be
// an INI file with a [pelkin2-record] format entry.
bool parseRecord(const std::string& text, const std::string& fileName, Record& out, std::string& error) {
    if (isRecordFormat1(text)) return parseRecordFormat1(text, fileName, out, error);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = placeLine(fileName, 1, "empty");
        return false;
    }
    std::vector<IniEntry> entries;
    if (!readIniEntries(text, fileName, entries, error)) return false;
    // The format first: a newer file may hold anything.
    const IniEntry* format = nullptr;
    // The first format entry is taken; a second one fails later in Reader as given twice.
    for (const IniEntry& e : entries)
        if (e.section == kTopSection && e.name == "format" && !format) format = &e;
    if (!format) {
        error = placeLine(fileName, 1, "not a record file of this game (no [pelkin2-record] format)");
        return false;
    }
    int64_t version = 0;
    // The version must be a whole number from 1 to 999999.
    if (!parseInteger(format->value, 1, 999999, version)) {
        error = placeLine(fileName, format->line, "bad format version " + quoted(format->value));
        return false;
    }
    // A newer format is refused before any entry is read, since its entries may mean things this
    // reader does not know; a version up to kRecordFormat is read as this format.
    if (version > kRecordFormat) {
        error = placeLine(fileName, format->line,
                          "written by a newer version of the game (format " + std::to_string(version) +
                              ", this one reads " + std::to_string(kRecordFormat) + ")");
        return false;
    }
    // A fresh record, moved into `out` only at the end, so `out` stays unchanged on every failure.
    Record r;
    Reader reader(fileName, error);
    if (!reader.run(entries, r)) return false;
    RecordFault fault;
    if (!checkRecord(r, fault)) {
        const std::string section = fault.where == "runs" ? kTopSection : fault.where;
        const auto it = reader.firstLine.find(section);
        error = placeLine(fileName, it == reader.firstLine.end() ? 1 : it->second,
                          "[" + section + "] " + fault.what);
        return false;
    }
    out = std::move(r);
    return true;
}

// Writes the top section, the last run, the splits, then stages and areas in name order (they are
// maps), so the same record always gives the same text. The assist entries are written only when
// not zero or no, which is also what the reader takes when they are absent.
std::string formatRecord(const Record& r) {
    std::string out;
    out += "# The record of play, rewritten by the game. Times are frames, 30 a second;\n";
    out += "# places are the last deaths of an area in world pixels (x,y), oldest first.\n";
    out += std::string("[") + kTopSection + "]\n";
    out += "format = " + std::to_string(kRecordFormat) + "\n";
    out += "deaths = " + std::to_string(r.totalDeaths) + "\n";
    out += "frames = " + std::to_string(r.totalFrames) + "\n";
    out += "runs-finished = " + std::to_string(r.runsFinished) + "\n";
    out += "best-run-frames = " + recordBestText(r.bestRunFrames) + "\n";
    out += "fewest-run-deaths = " + recordBestText(r.fewestRunDeaths) + "\n";
    if (r.assistedRuns > 0) out += "assisted-runs = " + std::to_string(r.assistedRuns) + "\n";
    if (r.lastRunAssisted) out += "last-run-assisted = yes\n";
    // [last-run] is written only when there is a last run, and each stage goes on its own line in
    // the order played.
    if (r.hasLastRun) {
        out += "\n[last-run]\n# each stage of the last finished run, in the order played: deaths frames\n";
        for (const RunStage& s : r.lastRun.stages)
            out += s.stage + " = " + std::to_string(s.deaths) + " " + std::to_string(s.frames) + "\n";
    }
    writeSplits(out, "run", r.runSplits);
    for (const auto& [name, sr] : r.stageSplits) writeSplits(out, name, sr);
    for (const auto& [name, s] : r.stages) {
        out += "\n[stage " + name + "]\n";
        out += "deaths = " + std::to_string(s.deaths) + "\n";
        out += "frames = " + std::to_string(s.frames) + "\n";
        out += "clears = " + std::to_string(s.clears) + "\n";
        out += "best-frames = " + recordBestText(s.bestFrames) + "\n";
        out += "fewest-deaths = " + recordBestText(s.fewestDeaths) + "\n";
    }
    for (const auto& [name, a] : r.areas) {
        out += "\n[area " + name + "]\n";
        out += "deaths = " + std::to_string(a.deaths) + "\n";
        // An area with no causes or places writes only its deaths, since writeList writes nothing
        // for an empty list.
        std::vector<std::string> causes, places;
        for (const CauseCount& c : a.causes) causes.push_back(causeName(c.cause) + ":" + std::to_string(c.count));
        for (const DeathPlace& p : a.places) places.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
        writeList(out, "causes", causes);
        writeList(out, "places", places);
    }
    return out;
}

// `out` is cleared before the load and again when it reports anything, so a damaged file leaves an
// empty record rather than a half-read one.
std::string loadRecord(SaveFile& file, Record& out) {
    out = Record{};
    const std::string notice = file.load(
        [&](const std::string& text, std::string& error) { return parseRecord(text, file.path, out, error); });
    if (!notice.empty()) out = Record{};
    return notice;
}

// The whole record is written as text each time, through formatRecord.
bool saveRecord(SaveFile& file, const Record& record, std::string& notice) {
    return file.save(formatRecord(record), notice);
}
