// Arbitrary bytes as an INI text: parsing and every kind of read must not crash.
#include <cstdint>
#include <string_view>

#include "uIniFiles.h"
#include "uText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto ini =
      vedar::TPakIniFile::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
  vedar::TStringList sections;
  ini.ReadSections(sections);
  vedar::TStringList keys;
  vedar::TStringList values;
  for (const std::string& section : sections) {
    ini.ReadSection(section, keys);
    ini.ReadSectionValues(section, values);
    for (const std::string& key : keys) (void)ini.ReadString(section, key, "");
  }
  return 0;
}
