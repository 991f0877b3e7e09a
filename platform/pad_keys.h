// The pad the kit reports, made from keys: the arrow keys and the numeric
// pad's 2, 4, 6 and 8 (scan codes, the classic PC keyboard numbering the
// game reads keys by) give the pad's four directions.
#pragma once
#include <cstdint>

#include "platform/kit.h"

// The pad bits of a key set: 1 down, 2 left, 4 right, 8 up.
int32_t padBitsFromKeys(const KeySet& keys);
