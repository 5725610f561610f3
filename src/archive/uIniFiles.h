#pragma once
// A read-only INI file whose text comes through the archive lookup. Sections keep their file
// order and may repeat; names compare without regard to case; the last duplicate section or key
// wins.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "uText.h"

namespace vedar {

class TPakIniFile {
 public:
  explicit TPakIniFile(const std::string& fileName);
  // Parses text that is already in memory (tools, tests).
  static TPakIniFile FromText(std::string_view bytes);

  void ReadSections(TStringList& list) const;
  void ReadSection(std::string_view section, TStringList& list) const;
  void ReadSectionValues(std::string_view section, TStringList& list) const;
  std::string ReadString(std::string_view section, std::string_view ident,
                         std::string_view fallback) const;

 private:
  TPakIniFile() = default;
  struct Section {
    std::string name;
    TStringList lines;  // "name=value" or a trimmed line without '='
    std::unordered_map<std::string, size_t> keys;  // upper-cased name -> last line with it
  };
  void Parse(std::string_view bytes);
  const Section* Find(std::string_view section) const;

  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> index_;  // upper-cased name -> last section with it
};

}  // namespace vedar
