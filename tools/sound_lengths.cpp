// Prints how long each sound file plays, in milliseconds, as the game
// measures it (platform/sound_length.cpp): one line "PATH MS" a file. The
// browser edition's build (tools/web.sh) runs it on the build machine and
// hands the lengths to the page, whose game then knows every sound's length
// from the start while the sounds themselves arrive after the first picture.
//
//   pelkin_sound_lengths FILE...
//
// A file that cannot be read or measured is named in one line on standard
// error, and the tool ends with status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/sound_bank.h"

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        std::vector<uint8_t> bytes;
        std::string error;
        int32_t ms = -1;
        if (readFileBytes(path, bytes, error)) {
            const bool ogg = bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S';
            ms = ogg ? measureOgg(bytes, error) : measureWav(bytes, error);
        }
        if (ms < 0) {
            std::fprintf(stderr, "pelkin_sound_lengths: cannot measure '%s': %s\n", path.c_str(), error.c_str());
            status = 1;
            continue;
        }
        std::printf("%s %d\n", path.c_str(), ms);
    }
    return status;
}
