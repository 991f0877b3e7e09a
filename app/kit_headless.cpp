// Not built yet.
#include "app/backends.h"
std::unique_ptr<Kit> makeHeadlessKit() { return nullptr; }
