/*
 * Ties RecordKeeper's record to its file: load reads it once, afterStep saves when the keeper
 * reports a moment, and saved_ mirrors the file so writes happen only on change.
 */
#include "program/kept_record.h"

#include "platform/shown_text.h"
#include "program/options.h"
#include "program/notices.h"

void KeptRecord::load(const Options& o, bool live) {
    file_.what = "record";
    file_.path = recordFilePath();
    // With keep_ false the file is never read or written.
    keep_ = live || o.saveRecord;
    if (keep_) notices_.add(loadRecord(file_, keeper.record));
    saved_ = keeper.record;
}

void KeptRecord::afterStep(const Game& g, const FrameOutput& out) {
    if (keeper.observe(g, out).any()) saveNow();
}

void KeptRecord::saveNow() {
    if (!keep_ || keeper.record == saved_) return;
    std::string notice;
    // saved_ moves only on success, so a failed save is tried again at the next call.
    if (saveRecord(file_, keeper.record, notice)) saved_ = keeper.record;
    notices_.add(notice);
}

ScreenMessage KeptRecord::startAfresh(const std::string& date) {
    if (!keep_) return {};
    // Saved first, so the copy kept aside holds the latest record.
    saveNow();
    if (!file_.canSave || file_.path.empty()) return {N_("The record cannot be saved here; it is kept as it is."), {}};
    std::string keptAs, error;
    if (!keepOldFile(file_.path, date, keptAs, error)) {
        notices_.add("the record is kept as it is: its old copy cannot be made (" + error + ")");
        return {N_("The record is kept as it is: no copy could be made."), {}};
    }
    keeper.record = Record{};
    saveNow();
    if (keptAs.empty()) return {N_("A new record is started."), {}};
    // Only the part after the last '/' is shown; with no '/', npos + 1 wraps to 0 and the whole
    // name is kept.
    return {N_("A new record; the old one is {1}."), {keptAs.substr(keptAs.find_last_of('/') + 1)}};
}
