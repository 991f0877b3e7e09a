/*
 * Checks before a run that each output file named in the options can be created or overwritten,
 * without creating anything: it uses stat and access only. checkOutputFiles runs outputProblem on
 * each path that was named, in a fixed order, and sayOutputFailed prints the first problem in the
 * program's one error format.
 */
#include "program/output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "program/options.h"

std::string outputProblem(const std::string& path) {
    if (path.empty()) return "no file named";
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "a folder, not a file";
        if (access(path.c_str(), W_OK) != 0) return std::string("cannot write it (") + std::strerror(errno) + ")";
        return "";
    }
    // errno is read right after stat. Any error other than "does not exist" is reported in the C
    // library's own words.
    if (errno != ENOENT) return std::strerror(errno);
    // A new file: its folder must be there and take it.
    const size_t slash = path.find_last_of('/');
    // The folder is the text before the last '/': "out.png" gives ".", "/x.json" gives "/" and
    // "a/b/c.json" gives "a/b".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (stat(folder.c_str(), &st) != 0) return "the folder '" + folder + "' does not exist";
    if (!S_ISDIR(st.st_mode)) return "'" + folder + "' is not a folder";
    // Creating an entry in a folder needs both write and search permission on it.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot write in the folder '" + folder + "' (" + std::strerror(errno) + ")";
    return "";
}

void sayOutputFailed(const std::string& option, const std::string& path, const std::string& what) {
    std::cerr << "pelkin: " << option << " '" << path << "': " << what << "\n";
}

bool checkOutputFiles(const Options& o) {
    auto check = [](const char* option, const std::string& path) {
        if (path.empty()) return true;
        const std::string problem = outputProblem(path);
        if (problem.empty()) return true;
        sayOutputFailed(option, path, problem);
        return false;
    };
    // The order is --record, --trace, --frame-times and --overview, then every --dump and every
    // --screenshot. The first failure stops the checks, so the user sees only one line.
    if (!check("--record", o.recordPath) || !check("--trace", o.tracePath) ||
        !check("--frame-times", o.frameTimesPath) || !check("--overview", o.overviewPath))
        return false;
    for (const FrameFile& f : o.dumps)
        if (!check("--dump", f.path)) return false;
    for (const FrameFile& f : o.screenshots)
        if (!check("--screenshot", f.path)) return false;
    return true;
}
