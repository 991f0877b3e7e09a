// The state of a frame as data: the trace line (a fixed set of values, one
// JSON object a frame) and the dump (the trace values and every world table).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Game;

// The trace line and the dump object of the current state, as JSON; sounds
// are the files of the sounds started in the frame.
std::string traceJson(const Game& g, int64_t frame, const std::vector<std::string>& sounds);
std::string dumpJson(const Game& g, int64_t frame, const std::vector<std::string>& sounds);
// The trace values as key/value text pairs (numbers as digits, strings bare).
std::vector<std::pair<std::string, std::string>> traceValues(const Game& g, int64_t frame,
                                                             const std::vector<std::string>& sounds);
