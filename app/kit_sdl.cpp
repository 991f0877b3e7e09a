// Not built yet.
#include "app/backends.h"
std::unique_ptr<Kit> makeSdlKit(const WindowOptions&) { return nullptr; }
