#pragma once
// Whether the program can open a window at all, asked before Qt is started: Qt ends the process
// when its display cannot be opened, without a word of ours.
#include <string>

namespace vedar {

// Empty when a window can be shown; otherwise one line (UTF-8) saying why and what to do instead.
std::string MissingDisplayNotice(const char* programName);

}  // namespace vedar
