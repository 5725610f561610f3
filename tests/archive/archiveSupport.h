#pragma once
// Archives built byte by byte, so that damaged ones can be made as easily as sound ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gPack.h"

namespace vedar::test {

struct RawEntry {
  std::string name;     // stored as is
  std::string content;  // plain content; scrambled on write when flag is 1
  uint8_t flag = 0;
  std::optional<uint32_t> size;    // overrides the recorded size
  std::optional<uint32_t> offset;  // overrides the recorded offset
};

inline void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Header, data, directory; `dirOffset` overrides the offset written into the header.
inline std::string BuildArchive(const std::vector<RawEntry>& entries,
                                std::optional<int64_t> dirOffset = std::nullopt) {
  std::string out = std::string("BMA") + std::string(12, '\0');
  std::string dir;
  for (const RawEntry& e : entries) {
    const auto offset = static_cast<uint32_t>(out.size());
    std::string bytes = e.content;
    if (e.flag == 1) ScrambleBytes(bytes);
    out += bytes;
    dir += static_cast<char>(e.name.size());
    dir += e.name;
    PutU32(dir, e.size.value_or(static_cast<uint32_t>(e.content.size())));
    PutU32(dir, e.offset.value_or(offset));
    dir += static_cast<char>(e.flag);
  }
  const int64_t at = dirOffset.value_or(static_cast<int64_t>(out.size()));
  for (int i = 0; i < 8; ++i) out[7 + i] = static_cast<char>((static_cast<uint64_t>(at) >> (8 * i)) & 0xFF);
  return out + dir;
}

// Leaves the process-wide archive state as a fresh process has it.
class PackTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ClosePack();
    DatPack.Aliases.reset();
    DatPack.BaseDir.clear();
  }
};

}  // namespace vedar::test
