// pelkin --prove FILE [--budget SECONDS]: searches the headless game for a
// run that finishes the area and writes it beside the file as its proof.
#pragma once
#include <cstdint>
#include <string>

#include "program/area_proof.h"

struct Assets;

struct ProveRequest {
    std::string areaPath;          // the area file, as named on the command line
    std::string areaName, areaDigest;   // what the proof's #area line names
    int32_t budgetSeconds = 180;   // the search gives up after this
};

// Writes FILE.proof and returns 0 when a run is found within the budget;
// returns 1 after one line when none is (or the proof cannot be written).
// A progress bar on standard error when it is a terminal, else a plain line
// at the start and one at the end.
int runProveCommand(const ProveRequest& request, const AreaEntry& enter, const Assets& assets);

struct Options;
// --prove FILE: reads the area file and proves it (runProveCommand).
int proveFile(const Options& o, const Assets& assets);
