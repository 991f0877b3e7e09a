// The record screen, opened from the title with R (or the pad's Back): each
// stage's best time, fewest deaths, deaths and time played, with the causes
// that killed most; the last finished run stage by stage; for each area a
// death map (its picture with a mark where each of the last deaths
// happened, older ones fainter), from which the area can be practised; and
// whether practice shows the ghost of the previous try; and a fresh start
// of the record, asked before it is done (the old record is kept beside the
// new one). Escape (F1, the pad's B) goes back one page, and from the list
// back to the title.
#pragma once
#include <cstdint>
#include <string>

#include "platform/catalogue.h"
#include "program/menu_input.h"
#include "render/program_layers.h"
#include "save/record.h"

struct RecordScreenResult {
    bool close = false;
    bool openSettings = false;
    int32_t practiceArea = -1;   // an area to practise, -1 for none
    bool resetRecord = false;    // the player said yes to a fresh record
};

class RecordScreen {
public:
    enum Page { kStages, kMap, kSummary, kSplits };

    // On the stage list, or on the last run's summary after a run.
    void open(bool onSummary);
    // `mapWidth` is the current death map's picture width (for scrolling).
    RecordScreenResult update(const MenuInput& in, const Record& record, int32_t mapWidth);

    Page page() const { return page_; }
    int32_t area() const { return area_; }   // the death map's area
    bool ghost() const { return ghost_; }
    void setGhost(bool on) { ghost_ = on; }
    bool asking() const { return asking_; }
    // After a reset: what became of the old record, shown under the list.
    void setMessage(const ScreenMessage& line) { message_ = line; }

    // Its texts in the catalogue's language.
    MenuView menuView(const Record& record, const Catalogue& c = englishTexts()) const;
    DeathMapView mapView(const Record& record, const AreaPicture& picture, const Catalogue& c = englishTexts()) const;

private:
    enum RowKind { kRowStage, kRowSplits, kRowLastRun, kRowGhost, kRowSettings, kRowReset };
    struct Row {
        RowKind kind;
        int32_t stage;
    };
    std::vector<Row> rows(const Record& record) const;
    MenuView summaryView(const Record& record, const Catalogue& c) const;
    MenuView splitsView(const Record& record, const Catalogue& c) const;
    MenuView listView(const Record& record, const Catalogue& c) const;
    MenuLine listLine(const Record& record, const RecordLayout& layout, const Row& row, const Catalogue& c) const;

    Page page_ = kStages;
    int32_t selected_ = 0;
    int32_t area_ = 0;
    int32_t scroll_ = 0;
    int32_t splitsSubject_ = 0;   // the splits page: 0 the run, then each stage
    int32_t splitsTop_ = 0;       // its first row shown
    bool ghost_ = true;
    bool asking_ = false;        // "start a new record?" waits for its answer
    ScreenMessage message_;
    MenuInput lastInput_;   // the keys' names follow the device used last
};
