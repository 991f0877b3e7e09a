#include "program/kept_record.h"

#include "program/options.h"
#include "program/say.h"

void KeptRecord::load(const Options& o, bool live) {
    file_.what = "record";
    file_.path = recordFilePath();
    keep_ = live || o.saveRecord;
    if (keep_) say(loadRecord(file_, keeper.record));
    saved_ = keeper.record;
}

void KeptRecord::afterStep(const Game& g, const FrameOutput& out) {
    if (keeper.observe(g, out).any()) saveNow();
}

void KeptRecord::saveNow() {
    if (!keep_ || keeper.record == saved_) return;
    std::string notice;
    if (saveRecord(file_, keeper.record, notice)) saved_ = keeper.record;
    say(notice);
}
