#pragma once
#include <string>

namespace vedar {

// Empty when a window can be shown; otherwise one line saying why and what to do instead.
std::string MissingDisplayNotice(const char* programName);

}  // namespace vedar
