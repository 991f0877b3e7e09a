#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string sizeText(int64_t bytes) {
    if (bytes >= (int64_t{1} << 20) && bytes % (int64_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

int openRegularFile(const std::string& path, int64_t limit, std::string& error) {
    // Without waiting: opening a pipe for reading would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) error = std::strerror(errno);
    else if (S_ISDIR(st.st_mode)) error = "a folder, not a file";
    else if (!S_ISREG(st.st_mode)) error = "not a regular file";
    else if (st.st_size > limit) error = "larger than " + sizeText(limit);
    else {
        // Reads of the plain file wait as reads usually do.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    close(fd);
    return -1;
}

bool readFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    const int fd = openRegularFile(path, kFileBytesLimit, error);
    if (fd < 0) return false;
    out.clear();
    // Room for the whole file at once: growing the buffer chunk by chunk
    // moved and faulted in every byte several times (a sixth of the
    // window's start-up).
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    bool failed = false;
    while (true) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;
        // A file that grows while it is read stops at the limit.
        if (static_cast<int64_t>(out.size()) + n > kFileBytesLimit) {
            close(fd);
            error = "larger than " + sizeText(kFileBytesLimit);
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    close(fd);
    if (failed) {
        error = "read error";
        return false;
    }
    return true;
}
