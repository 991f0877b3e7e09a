// The files the options ask the program to write (--record, --trace,
// --dump, --screenshot, --frame-times, --overview), checked before the
// first frame so that a run never ends without them, and the one form of
// the line that names a failure: "pelkin: --dump '/tmp/d.json': what".
#pragma once
#include <string>

struct Options;

// Why a file cannot be written at `path`, "" when it can as far as can be
// told before writing: its folder missing or not a folder, a folder in its
// place, no permission to write it or in its folder. A device such as a
// full disk is only found out by writing.
std::string outputProblem(const std::string& path);
// "pelkin: --trace '/x/t.jsonl': what" on standard error.
void sayOutputFailed(const std::string& option, const std::string& path, const std::string& what);
// Every output file of the options checked; false after one line naming
// the first that cannot be written.
bool checkOutputFiles(const Options& o);
