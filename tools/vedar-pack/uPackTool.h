#pragma once
// The archive tool for course authors: create, list, extract, cat.
#include <ostream>
#include <string>
#include <vector>

namespace vedar {

// args without the program name. Returns the process exit code; normal output goes to `out`,
// diagnostics to `err`.
int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vedar
