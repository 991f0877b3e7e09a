// The player's record, kept from every frame and saved at its moments (a
// death, a stage's or a run's end, the title, the program's end). Only a
// window with live keys, or a run given --save-record, reads and writes the
// file; otherwise the record is kept in memory alone.
#pragma once
#include "program/menu_input.h"
#include "program/session.h"
#include "save/record.h"
#include "save/storage.h"

class Notices;
struct Game;
struct FrameOutput;
struct Options;

class KeptRecord {
public:
    // Problems are told through `notices`.
    explicit KeptRecord(Notices& notices) : notices_(notices) {}

    // Reads the record file when it may be saved; a problem is one line on
    // standard error (and on the picture) and the record starts empty.
    void load(const Options& o, bool live);
    // Right after each frame's step: counts the frame, saves at a moment.
    void afterStep(const Game& g, const FrameOutput& out);
    // Writes the file if anything changed since it was read or last written.
    void saveNow();
    // A record from nothing, the old file kept beside it under a dated name
    // (`date` as "2026-12-16"). Returns the line for the record screen.
    ScreenMessage startAfresh(const std::string& date);

    RecordKeeper keeper;

private:
    Notices& notices_;
    SaveFile file_;
    bool keep_ = false;
    Record saved_;   // as the file has it: nothing new, nothing written
};
