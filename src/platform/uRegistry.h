#pragma once
// The per-user registry of the program's formats, kept in a settings file of ours: a key path
// becomes the group, value names and texts stay exactly as the program writes them.
#include <QString>
#include <string>

namespace vedar {

void RegWriteString(const std::string& key, const std::string& name, const std::string& value);
std::string RegReadString(const std::string& key, const std::string& name,
                          const std::string& fallback = {});
bool RegValueExists(const std::string& key, const std::string& name);
void RegDeleteValue(const std::string& key, const std::string& name);

// Holds the registry's writes while it lives and then writes them as one replacement of the file,
// so a window's place, ticks and favourites are saved whole or not at all. Nested ones write
// with the outermost. A write that fails says why and leaves the file as it was.
class TRegistrySave {
 public:
  TRegistrySave();
  ~TRegistrySave();
  TRegistrySave(const TRegistrySave&) = delete;
  TRegistrySave& operator=(const TRegistrySave&) = delete;
};

// The file the registry of the course in use is kept in.
QString RegistryFile();

// While on, writes and deletions are dropped and reads see the registry as it is: the author
// modes build windows that save their place and favourites, and must change nothing. Returns
// the state before, for the caller to put back.
bool RegSetReadOnly(bool on);

}  // namespace vedar
