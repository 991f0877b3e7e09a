// The Ogg Vorbis decoder's implementation (the stb_vorbis single-file
// library from Debian's libstb-dev), compiled once here: its implementation
// defines short macros that must not leak into other files.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis.h"
