#pragma once
// The per-user registry of the program's formats, kept in a settings file of ours: a key path
// becomes the group, value names and texts stay exactly as the program writes them.
#include <string>

namespace vedar {

void RegWriteString(const std::string& key, const std::string& name, const std::string& value);
std::string RegReadString(const std::string& key, const std::string& name,
                          const std::string& fallback = {});
bool RegValueExists(const std::string& key, const std::string& name);
void RegDeleteValue(const std::string& key, const std::string& name);

}  // namespace vedar
