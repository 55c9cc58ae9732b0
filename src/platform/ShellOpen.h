#pragma once
// Opens a file or an address with the desktop's associated application ("Open" in the shell).
#include <string>

namespace lumatype {

// Starts the desktop's opener for the path or address and returns at once.
// False when no opener could be started.
bool shellOpen(const std::string& pathOrUrl);

}  // namespace lumatype
