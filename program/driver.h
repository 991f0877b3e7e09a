// The program: the options, the start-up, the frame loop, and the headless
// driver's replays, recordings, traces, state dumps and screenshots.
#pragma once
#include "program/replay.h"
#include "program/startup.h"
#include "program/trace.h"

// The whole program; returns its exit status.
int runProgram(int argc, char** argv);
