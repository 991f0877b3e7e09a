// One window on the display at a time: a second one would take the focus
// from the window a test is sending keys to. Window tests in different
// test programs (ctest runs them in parallel) take this lock first.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

struct DisplayLock {
    int fd = -1;
    DisplayLock() {
        std::string name = "/tmp/pelkin-tests-display-";
        for (const char* d = std::getenv("DISPLAY"); d && *d; ++d) name += (*d == '/' || *d == ':') ? '_' : *d;
        fd = open((name + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
        if (fd >= 0) flock(fd, LOCK_EX);
    }
    ~DisplayLock() {
        if (fd >= 0) close(fd);   // and the lock goes with it
    }
    DisplayLock(const DisplayLock&) = delete;
    DisplayLock& operator=(const DisplayLock&) = delete;
};
