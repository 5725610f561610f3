#pragma once
// The lint of a structure file as written: unknown types, keys and commands, names of objects
// and files that are not there, containers that are none, and the objects the program itself
// looks up in its window. It reads the file and builds nothing.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vedar {

// What the program asks of one of its windows: the commands it takes from it, and the objects
// (name, type) it looks up in it.
struct TProgramWindow {
  std::vector<std::string_view> commands;
  std::vector<std::pair<std::string_view, std::string_view>> objects;
};

struct TLintResult {
  // Each "file, строка N: what is wrong; what to do" (or "file: ..." without a line), code page 1251.
  std::vector<std::string> problems;
  // The objects and files found missing, lower-cased: what a build would then say of them is said.
  std::vector<std::string> missing;
  // The line of each section ("name\n") and key ("name\nkey"), lower-cased: for what the build says.
  std::map<std::string, int> lines;
  // False when there is no window to build at all (no file, no sections, no form).
  bool buildable = true;
};

// `program` is the program's own use of the window, or nullptr for a window only form_show opens.
TLintResult LintStructureFile(const std::string& file, const TProgramWindow* program);

// A build's message about a key, "[section] key=value: ...", with the key's line put before it.
std::string WithLine(const TLintResult& lint, const std::string& file, const std::string& message);

}  // namespace vedar
