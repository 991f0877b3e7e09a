// Runs a library call with standard error muted. Some libraries under the
// kit (the PNG decoder, the ALSA sound layer) write their own complaints
// there; the kit reports a failure in one line of its own instead.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

template <typename F>
auto quietly(F&& f) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    auto result = f();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (devNull >= 0) close(devNull);
    return result;
}
