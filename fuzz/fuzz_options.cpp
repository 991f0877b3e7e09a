// Fuzz target: the command line. The input is a list of arguments, one per
// line, optionally followed by a NUL byte and the text of a replay file that
// the arguments may name as in.replay. Every run is headless, seeded, and at
// most a few frames long, in a private empty folder: an argument with a '/'
// is dropped, so every file the options write lands in that folder, which is
// emptied after each run. The fuzzer's own files stay where it was started.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/driver.h"

namespace fs = std::filesystem;

namespace {

fs::path gFolder;
int gHome = -1;   // the folder the fuzzer started in (its corpus and findings)

void removeFolder() {
    std::error_code ec;
    if (!gFolder.empty()) fs::remove_all(gFolder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/pelkin_fuzz_options_XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    gFolder = tmpl;
    gHome = open(".", O_RDONLY | O_DIRECTORY);
    if (gHome < 0) std::abort();
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (chdir(gFolder.c_str()) != 0) std::abort();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string argText = input.substr(0, nul);
    if (nul != std::string::npos) std::ofstream("in.replay", std::ios::binary) << input.substr(nul + 1);

    std::vector<std::string> args = {"pelkin", "--headless", "--seed", "1", "--frames", "3"};
    size_t start = 0;
    while (start <= argText.size()) {
        size_t end = argText.find('\n', start);
        if (end == std::string::npos) end = argText.size();
        std::string a = argText.substr(start, end - start);
        start = end + 1;
        if (a.find('/') != std::string::npos) continue;
        // A few frames at most: a longer run finds nothing new, slowly.
        if (!args.empty() && args.back() == "--frames" && a.size() > 1) a = "3";
        args.push_back(a);
        if (args.size() > 64) break;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status = runProgram(static_cast<int>(args.size()), argv.data());
    if (status != 0 && status != 1 && status != 2) std::abort();

    std::error_code ec;
    for (const auto& e : fs::directory_iterator(gFolder, ec)) fs::remove_all(e.path(), ec);
    if (fchdir(gHome) != 0) std::abort();
    return 0;
}
