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

// While on, writes and deletions are dropped and reads see the registry as it is: the author
// modes build windows that save their place and favourites, and must change nothing. Returns
// the state before, for the caller to put back.
bool RegSetReadOnly(bool on);

}  // namespace vedar
