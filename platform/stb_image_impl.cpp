// The PNG decoder's implementation (the stb_image single-file library from
// Debian's libstb-dev), compiled once here. Only PNG is built in, and
// pictures larger than the kit accepts are refused by the decoder too.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STBI_MAX_DIMENSIONS 8192
#include "stb_image.h"
