/*
 * Drives the record screen's pages and builds what each one shows. update() reads one frame's menu
 * input and moves between the list of stages and rows, a stage's death maps, the splits and the
 * last run's summary, asking first before a new record. What the caller must do (close, open the
 * settings, practise an area, reset the record) comes back in the result. The view functions turn
 * the record and the catalogue into text lines from the page, selection and scroll that update
 * left. Their key names follow the last input update saw.
 */
#include "program/record_screen.h"

#include <algorithm>

#include "game/stage/catalogue.h"
#include "platform/shown_text.h"
#include "program/cause_names.h"
#include "program/session.h"

namespace {

constexpr int32_t kScrollStep = 40;

// A negative count shows as a dash.
std::string count(int64_t n) { return n < 0 ? "-" : std::to_string(n); }

std::string causesLine(const std::vector<CauseCount>& causes, const Catalogue& t) {
    std::string out;
    // Joins at most the three top causes as "label (count)" with commas; the result is empty when
    // there are none.
    for (const CauseCount& c : topCauses(causes, 3))
        out += (out.empty() ? "" : ", ") + t.text("cause", causeLabel(c.cause)) + " (" + std::to_string(c.count) + ")";
    return out;
}

MenuCell cell(int32_t x, const std::string& text, bool right = false) { return MenuCell{x, text, right}; }

// Returns the catalogue index of the stage's first area, or 0 when the stage has no area.
int32_t firstAreaOf(int32_t stage) {
    const std::vector<CatalogueArea>& areas = catalogueAreas();
    for (size_t a = 0; a < areas.size(); ++a)
        if (areas[a].stage == stage) return static_cast<int32_t>(a);
    return 0;
}

int32_t stageOfArea(int32_t area) {
    const std::vector<CatalogueArea>& areas = catalogueAreas();
    // Gives -1 for an index outside the catalogue.
    return area >= 0 && area < static_cast<int32_t>(areas.size()) ? areas[area].stage : -1;
}

// Is at least 1, so the wrapping in update never takes a remainder by zero, even with an empty
// catalogue.
int32_t areaCount() { return std::max<int32_t>(1, static_cast<int32_t>(catalogueAreas().size())); }

std::string areaNameAt(int32_t area) {
    const std::vector<CatalogueArea>& areas = catalogueAreas();
    return area >= 0 && area < static_cast<int32_t>(areas.size()) ? areas[area].name : "";
}

}  // namespace

void RecordScreen::open(bool onSummary) {
    // Opening on the summary shows the last run at once, and any pending question or message from
    // before is dropped.
    page_ = onSummary ? kSummary : kStages;
    selected_ = 0;
    asking_ = false;
    message_ = {};
}

std::vector<RecordScreen::Row> RecordScreen::rows(const Record& record) const {
    std::vector<Row> out;
    // This order fixes the indices update relies on. The stages come first from 0, then the
    // splits' row at the stage count, then the last run's row (only when there is one). The ghost,
    // settings and reset rows follow.
    for (size_t s = 0; s < catalogueStages().size(); ++s) out.push_back({kRowStage, static_cast<int32_t>(s)});
    out.push_back({kRowSplits, -1});
    if (record.hasLastRun) out.push_back({kRowLastRun, -1});
    out.push_back({kRowGhost, -1});
    out.push_back({kRowSettings, -1});
    out.push_back({kRowReset, -1});
    return out;
}

RecordScreenResult RecordScreen::update(const MenuInput& in, const Record& record, int32_t mapWidth) {
    RecordScreenResult r;
    lastInput_ = in;
    // While asking, every key but yes or no is ignored and no page moves.
    if (asking_) {
        // A new record? Enter (A) says yes; Escape, F1 (B) no.
        if (in.choose) r.resetRecord = true, asking_ = false;
        else if (in.back) asking_ = false, message_ = {N_("The record is kept as it is."), {}};
        return r;
    }
    switch (page_) {
    case kStages: {
        const std::vector<Row> list = rows(record);
        const int32_t n = static_cast<int32_t>(list.size());
        if (in.up || in.down) message_ = {};
        if (in.back) {
            r.close = true;
            break;
        }
        // Wraps both ways: with 8 rows, up from row 0 gives (0 + 7) % 8 = 7, the last row.
        if (in.up) selected_ = (selected_ + n - 1) % n;
        if (in.down) selected_ = (selected_ + 1) % n;
        // The row count depends on the record, so a selection left from a longer list is pulled
        // back into range.
        selected_ = std::clamp(selected_, 0, n - 1);
        const Row row = list[selected_];
        // The ghost row toggles on left, right or choose alike; no other row on this page uses
        // left or right.
        if (row.kind == kRowGhost && (in.left || in.right || in.choose)) ghost_ = !ghost_;
        if (!in.choose) break;
        if (row.kind == kRowStage) {
            // A stage opens its death maps at its first area, scrolled to the start.
            page_ = kMap, area_ = firstAreaOf(row.stage), scroll_ = 0;
        } else if (row.kind == kRowSplits) {
            page_ = kSplits, splitsSubject_ = 0, splitsTop_ = 0;
        } else if (row.kind == kRowLastRun) {
            page_ = kSummary;
        } else if (row.kind == kRowSettings) {
            r.openSettings = true;
        } else if (row.kind == kRowReset) {
            asking_ = true;
            message_ = {};
        }
        break;
    }
    case kMap:
        if (in.back) {
            // Back lands on the row of the shown area's stage; an area outside the catalogue gives
            // -1, which is taken as row 0.
            page_ = kStages, selected_ = std::max(0, stageOfArea(area_));
            break;
        }
        // Up and down step through the whole catalogue of areas, across stages, and each step
        // resets the scroll.
        if (in.up) area_ = (area_ + areaCount() - 1) % areaCount(), scroll_ = 0;
        if (in.down) area_ = (area_ + 1) % areaCount(), scroll_ = 0;
        if (in.left) scroll_ -= kScrollStep;
        if (in.right) scroll_ += kScrollStep;
        // The scroll stays between 0 and the width by which the map exceeds kDeathMapWidth, so a
        // map no wider than that cannot scroll.
        scroll_ = std::clamp(scroll_, 0, std::max(0, mapWidth - kDeathMapWidth));
        // Choosing asks for practice of the shown area, and the page itself stays as it is.
        if (in.choose) r.practiceArea = area_;
        break;
    case kSummary:
        if (in.back || in.choose) {
            page_ = kStages;
            selected_ = static_cast<int32_t>(catalogueStages().size()) + 1;   // the last run's row
        }
        break;
    case kSplits: {
        // Subject 0 is the whole run and subject s is the stage at catalogue index s - 1, so there
        // is one more subject than stages. The splits' row in the list sits at index subjects - 1.
        const int32_t subjects = static_cast<int32_t>(catalogueStages().size()) + 1;
        if (in.back || in.choose) {
            page_ = kStages;
            selected_ = subjects - 1;   // the splits' row
            break;
        }
        if (in.left) splitsSubject_ = (splitsSubject_ + subjects - 1) % subjects, splitsTop_ = 0;
        if (in.right) splitsSubject_ = (splitsSubject_ + 1) % subjects, splitsTop_ = 0;
        if (in.up) splitsTop_ = std::max(0, splitsTop_ - 1);
        if (in.down) splitsTop_ += 1;   // bounded as the page is drawn
        break;
    }
    }
    return r;
}

namespace {

constexpr int32_t kSplitRowsShown = 9;

// The names of a subject's splits: the best run's in order, then those only
// the last run reached.
std::vector<std::string> splitRowNames(const SplitRecord& sr) {
    // Names are compared as strings, so a split the last run shares with the best run is listed
    // once, at its place in the best run.
    std::vector<std::string> names;
    for (const SplitTime& s : sr.best) names.push_back(s.name);
    for (const SplitTime& s : sr.last)
        if (std::find(names.begin(), names.end(), s.name) == names.end()) names.push_back(s.name);
    return names;
}

// Finds the first split of that name and reports its index through at, which goldOf needs to name
// the segment. It returns null when the name is absent, leaving at untouched.
const SplitTime* splitNamed(const SplitTimes& times, const std::string& name, size_t& at) {
    for (size_t i = 0; i < times.size(); ++i)
        if (times[i].name == name) return at = i, &times[i];
    return nullptr;
}

std::string goldOf(const SplitRecord& sr, const SplitTimes& times, size_t i) {
    // Golds are kept by the segment name that segmentName forms from the times and the index; a
    // missing gold shows as a dash.
    const auto it = sr.golds.find(segmentName(times, i));
    return it == sr.golds.end() ? "-" : formatFrames(it->second);
}

}  // namespace

MenuView RecordScreen::splitsView(const Record& record, const Catalogue& c) const {
    const MenuKeyNames keys = menuKeyNames(lastInput_, c);
    MenuView v;
    const std::vector<CatalogueStage>& stages = catalogueStages();
    // Any subject outside 1 to the stage count shows the run's splits.
    const bool run = splitsSubject_ <= 0 || splitsSubject_ > static_cast<int32_t>(stages.size());
    static const SplitRecord kNone;
    const SplitRecord* found = &record.runSplits;
    if (!run) {
        const auto it = record.stageSplits.find(stages[splitsSubject_ - 1].name);
        // A stage with no entry is shown through the empty static record, so it gets no rows.
        found = it == record.stageSplits.end() ? &kNone : &it->second;
    }
    const SplitRecord& sr = *found;
    v.title = run ? c.text(N_("SPLITS OF THE RUN"))
                  : fillIn(c.text(N_("SPLITS OF STAGE {1}")), {stages[splitsSubject_ - 1].name});
    MenuLine head;
    head.heading = true;
    head.cells = {cell(20, c.text(N_("SPLIT"))), cell(196, c.text(N_("BEST RUN")), true),
                  cell(286, c.text(N_("GOLD")), true),
                  cell(376, c.text(run ? N_("LAST RUN") : N_("LAST")), true), cell(460, "+/-", true)};
    v.lines.push_back(head);
    const std::vector<std::string> names = splitRowNames(sr);
    const int32_t n = static_cast<int32_t>(names.size());
    // Bounds the scroll that update left unbounded: with 12 names and 9 rows shown, top can be 0
    // to 3, so a splitsTop_ of 5 shows rows 3 to 11.
    const int32_t top = std::clamp(splitsTop_, 0, std::max(0, n - kSplitRowsShown));
    v.moreAbove = top > 0;
    v.moreBelow = top + kSplitRowsShown < n;
    for (int32_t r = top; r < n && r < top + kSplitRowsShown; ++r) {
        const std::string& name = names[r];
        size_t bi = 0, li = 0;
        const SplitTime* best = splitNamed(sr.best, name, bi);
        const SplitTime* last = splitNamed(sr.last, name, li);
        MenuLine line;
        line.small = true;
        std::string difference = "-";
        // A difference needs both times; it is last minus best, so a negative value means the last
        // run was ahead.
        if (best && last) difference = formatSplitDifference(last->frames - best->frames);
        line.cells = {cell(20, name), cell(196, best ? formatFrames(best->frames) : "-", true),
                      cell(286, best ? goldOf(sr, sr.best, bi) : "-", true),
                      cell(376, last ? formatFrames(last->frames) : "-", true), cell(460, difference, true)};
        v.lines.push_back(line);
    }
    if (names.empty()) {
        MenuLine line;
        line.cells = {cell(20, c.text(run ? N_("No run finished yet.") : N_("This stage has not been finished yet.")))};
        v.lines.push_back(line);
    }
    const int64_t sum = sumOfBestSegments(sr);
    v.details.push_back(fillIn(c.text(N_("Sum of best segments: {1}.  Best: {2}.")),
                               {formatFrames(sum), formatFrames(sr.best.empty() ? -1 : sr.best.back().frames)}));
    v.details.push_back(c.text(N_("A split: an area reached for the first time, or a stage finished.")));
    if (run && record.hasLastRun && record.lastRunAssisted)
        v.details.push_back(c.text(N_("The last run used assist: it set no best time and no gold.")));
    v.keys = footerLine({{keys.move, N_("RUN, STAGES, SCROLL")}, {keys.back, N_("BACK")}}, c);
    return v;
}

MenuView RecordScreen::menuView(const Record& record, const Catalogue& c) const {
    if (page_ == kSplits) return splitsView(record, c);
    MenuView v = page_ == kSummary ? summaryView(record, c) : listView(record, c);
    // The question shows only over the list, because the summary is excluded and the splits page
    // has already returned.
    if (page_ != kSummary && asking_) {
        const MenuKeyNames keys = menuKeyNames(lastInput_, c);
        v.prompt = c.text(N_("Start a new record?"));
        v.keys = footerLine({{keys.choose, N_("YES")}, {keys.back, N_("NO")}}, c);
    }
    return v;
}

// The last run stage by stage.
MenuView RecordScreen::summaryView(const Record& record, const Catalogue& c) const {
    const MenuKeyNames keys = menuKeyNames(lastInput_, c);
    MenuView v;
    const RunSummary& run = record.lastRun;
    v.title = c.text(N_("THE LAST RUN"));
    v.keys = footerLine({{keys.back, N_("BACK")}}, c);
    MenuLine head;
    head.heading = true;
    head.cells = {cell(130, c.text(N_("STAGE"))), cell(300, c.text(N_("TIME")), true),
                  cell(380, c.text(N_("DEATHS")), true)};
    v.lines.push_back(head);
    for (const RunStage& s : run.stages) {
        MenuLine line;
        line.cells = {cell(130, s.stage), cell(300, formatFrames(s.frames), true),
                      cell(380, std::to_string(s.deaths), true)};
        v.lines.push_back(line);
    }
    MenuLine total;
    // The totals row is marked selected, which sets it apart from the stage rows.
    total.selected = true;
    total.cells = {cell(130, c.text(N_("ALL"))), cell(300, formatFrames(run.totalFrames()), true),
                   cell(380, std::to_string(run.totalDeaths()), true)};
    v.lines.push_back(total);
    v.details.push_back(fillIn(c.text(N_("Runs finished: {1}.  Fastest {2}, fewest deaths {3}.")),
                               {std::to_string(record.runsFinished), formatFrames(record.bestRunFrames),
                                count(record.fewestRunDeaths)}));
    if (record.lastRunAssisted)
        v.details.push_back(c.text(N_("Played with assist: it sets no best time, split or fewest deaths.")));
    if (record.assistedRuns > 0)
        v.details.push_back(fillIn(c.text(N_("Runs finished with assist: {1}.")), {std::to_string(record.assistedRuns)}));
    return v;
}

// One row of the list.
MenuLine RecordScreen::listLine(const Record& record, const RecordLayout& layout, const Row& row,
                                const Catalogue& c) const {
    MenuLine line;
    if (row.kind == kRowStage) {
        const std::string& name = layout.stages[row.stage].name;
        // The columns are the best time, the fewest deaths (a dash when negative), all deaths and
        // all the time played in the stage.
        const StageRecord& st = stageRecord(record, name);
        line.cells = {cell(20, name), cell(178, formatFrames(st.bestFrames), true),
                      cell(262, count(st.fewestDeaths), true), cell(346, std::to_string(st.deaths), true),
                      cell(460, formatFrames(st.frames), true)};
    } else if (row.kind == kRowSplits) {
        line.cells = {cell(20, c.text(N_("Splits")))};
    } else if (row.kind == kRowLastRun) {
        const std::string time = formatFrames(record.lastRun.totalFrames());
        const std::string deaths = std::to_string(record.lastRun.totalDeaths());
        line.cells = {cell(20, fillIn(c.text(record.lastRunAssisted ? N_("The last run, with assist: {1}, {2} deaths")
                                                                    : N_("The last run: {1}, {2} deaths")),
                                      {time, deaths}))};
    } else if (row.kind == kRowGhost) {
        line.cells = {cell(20, c.text(N_("Ghost in practice"))), cell(260, c.text(ghost_ ? N_("ON") : N_("OFF")))};
        // Only the ON/OFF cell is marked, since it is the value that left and right change.
        line.selectedCell = 1;
    } else if (row.kind == kRowSettings) {
        line.cells = {cell(20, c.text(N_("Settings")))};
    } else {
        line.cells = {cell(20, c.text(N_("Start a new record")))};
    }
    return line;
}

// The stages and the rows under them, with what the chosen row means.
MenuView RecordScreen::listView(const Record& record, const Catalogue& c) const {
    const MenuKeyNames keys = menuKeyNames(lastInput_, c);
    MenuView v;
    v.title = c.text(N_("RECORD"));
    v.keys = footerLine({{keys.move, N_("CHOOSE")}, {keys.choose, N_("OPEN")}, {keys.back, N_("BACK")}}, c);
    MenuLine head;
    head.heading = true;
    head.cells = {cell(20, c.text(N_("STAGE"))), cell(178, c.text(N_("BEST TIME")), true),
                  cell(262, c.text(N_("FEWEST")), true), cell(346, c.text(N_("DEATHS")), true),
                  cell(460, c.text(N_("PLAYED")), true)};
    v.lines.push_back(head);
    const std::vector<Row> list = rows(record);
    const int32_t n = static_cast<int32_t>(list.size());
    const RecordLayout layout = catalogueRecordLayout();
    for (int32_t i = 0; i < n; ++i) {
        MenuLine line = listLine(record, layout, list[i], c);
        line.selected = i == selected_;
        v.lines.push_back(line);
    }
    // Clamped, so a selection outside the current rows still reads a row.
    const Row sel = list[std::clamp(selected_, 0, n - 1)];
    if (sel.kind == kRowStage) {
        const RecordLayout::Stage& stage = layout.stages[sel.stage];
        const StageRecord& st = stageRecord(record, stage.name);
        const std::string causes = causesLine(areasCauses(record, stage.areas), c);
        v.details.push_back(fillIn(c.text(N_("Most deaths from: {1}")), {causes.empty() ? std::string("-") : causes}));
        v.details.push_back(fillIn(c.text(st.clears == 1 ? N_("Finished {1} time.  {2}: its death maps and practice.")
                                                         : N_("Finished {1} times.  {2}: its death maps and practice.")),
                                   {std::to_string(st.clears), keys.choose}));
    } else if (sel.kind == kRowGhost) {
        v.details.push_back(c.text(N_("Practice shows your previous try as an outline.")));
    } else if (sel.kind == kRowLastRun) {
        v.details.push_back(c.text(N_("Time and deaths of each stage of the last run.")));
    } else if (sel.kind == kRowSplits) {
        v.details.push_back(c.text(N_("The run's and each stage's splits against the best, with the golds.")));
    } else if (sel.kind == kRowSettings) {
        v.details.push_back(c.text(N_("Keys, pad buttons, volumes and the window.")));
    } else {
        v.details.push_back(c.text(N_("A record from nothing; the old one is kept beside it.")));
    }
    // A message, once set, replaces every detail line until up or down on this page, or a
    // reopening, clears it.
    if (!message_.empty()) v.details = {message_.in(c)};   // what became of the old record
    return v;
}

DeathMapView RecordScreen::mapView(const Record& record, const AreaPicture& picture, const Catalogue& c) const {
    const MenuKeyNames keys = menuKeyNames(lastInput_, c);
    DeathMapView v;
    const AreaRecord& a = areaRecord(record, areaNameAt(area_));
    v.title = fillIn(c.text(N_("DEATH MAP {1}")), {areaNameAt(area_)});
    v.picture = picture;
    v.scroll = scroll_;
    const int32_t n = static_cast<int32_t>(a.places.size());
    for (int32_t i = 0; i < n; ++i) {
        const int32_t fromNewest = n - 1 - i;
        // Fade levels run from 0 for the newest place to 3, by age in quarters of the list. With
        // 10 places the oldest gets min(3, 9 × 4 / 10) = 3 and the newest gets 0.
        v.marks.push_back({a.places[i].x, a.places[i].y, std::min(3, fromNewest * 4 / std::max(n, 1))});
    }
    const std::string causes = causesLine(a.causes, c);
    const std::string deaths = std::to_string(a.deaths);
    // Without named causes only the count is shown; singular and plural are separate texts, so
    // each language can phrase both.
    if (causes.empty())
        v.details.push_back(fillIn(c.text(a.deaths == 1 ? N_("{1} death.") : N_("{1} deaths.")), {deaths}));
    else
        v.details.push_back(fillIn(c.text(a.deaths == 1 ? N_("{1} death: {2}") : N_("{1} deaths: {2}")), {deaths, causes}));
    v.details.push_back(fillIn(c.text(N_("The marks show the last {1}, older ones fainter.")), {std::to_string(kPlacesKept)}));
    v.details.push_back(fillIn(c.text(N_("{1}: practise this area with endless lives.")), {keys.choose}));
    v.keys = footerLine({{keys.move, N_("LOOK, AREA")}, {keys.choose, N_("PRACTICE")}, {keys.back, N_("BACK")}}, c);
    return v;
}
