/*
 * Parses INI text once into sections in file order and answers every read from that copy. Each
 * section has its normalized lines and a key index, and index_ maps upper-cased section names to
 * positions. Find goes through index_, so ReadSections lists repeated sections but the other reads
 * see only the last.
 */
#include "uIniFiles.h"

#include "gPack.h"
#include "gPackUtils.h"

namespace vedar {

TPakIniFile::TPakIniFile(const std::string& fileName) {
  const TPack pack(fileName);
  Parse(pack.Bytes());
}

TPakIniFile TPakIniFile::FromText(std::string_view bytes) {
  TPakIniFile ini;
  ini.Parse(bytes);
  return ini;
}

void TPakIniFile::Parse(std::string_view bytes) {
  Section* current = nullptr;
  for (const std::string& raw : SplitLines(bytes)) {
    std::string line = Trim(raw);
    // Blank lines and ';' comments are dropped after trimming.
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      sections_.push_back(Section{Trim(std::string_view(line).substr(1, line.size() - 2)), {}, {}});
      // current is re-pointed after every push_back, since growth of sections_ can move earlier
      // sections; index_ stores positions for the same reason.
      current = &sections_.back();
      index_[UpperCase(current->name)] = sections_.size() - 1;
      continue;
    }
    // Lines before the first section header are dropped.
    if (!current) continue;
    const size_t eq = line.find('=');
    if (eq != std::string::npos) {
      std::string name = Trim(std::string_view(line).substr(0, eq));
      current->keys[UpperCase(name)] = current->lines.size();
      // For example, " Color = red " becomes "Color=red" under key COLOR; the split is at the
      // first '=', so the value may hold more.
      line = name + "=" + Trim(std::string_view(line).substr(eq + 1));
    }
    current->lines.push_back(std::move(line));
  }
}

const TPakIniFile::Section* TPakIniFile::Find(std::string_view section) const {
  auto it = index_.find(UpperCase(section));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

void TPakIniFile::ReadSections(TStringList& list) const {
  for (const Section& s : sections_) list.push_back(s.name);
}

// Lines without '=' give empty names, keeping the list aligned with the section's lines.
void TPakIniFile::ReadSection(std::string_view section, TStringList& list) const {
  list.clear();
  if (const Section* s = Find(section))
    for (const std::string& line : s->lines) {
      const size_t eq = line.find('=');
      list.push_back(eq == std::string::npos ? std::string() : line.substr(0, eq));
    }
}

void TPakIniFile::ReadSectionValues(std::string_view section, TStringList& list) const {
  list.clear();
  if (const Section* s = Find(section)) list = s->lines;
}

std::string TPakIniFile::ReadString(std::string_view section, std::string_view ident,
                                    std::string_view fallback) const {
  if (const Section* s = Find(section)) {
    auto it = s->keys.find(UpperCase(ident));
    if (it != s->keys.end()) {
      const std::string& line = s->lines[it->second];
      // Keyed lines always hold '=', so the value is everything after the first one.
      return line.substr(line.find('=') + 1);
    }
  }
  return std::string(fallback);
}

}  // namespace vedar
