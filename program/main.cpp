/*
 * Entry point: runProgram takes the arguments and gives the exit status.
 */
#include "program/driver.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }
