#pragma once
// Writes archives that the reader accepts: entries from offset 15 on, then the directory,
// then the directory offset patched into the header.
#include <QIODevice>
#include <cstdint>
#include <string>
#include <string_view>

namespace vedar {

class TPackWriter {
 public:
  // `out` must be open for writing and seekable; nothing else may write to it meanwhile.
  explicit TPackWriter(QIODevice& out);

  // Throws std::invalid_argument for a name over 255 bytes, std::length_error when the
  // archive would pass 2 GiB, std::runtime_error when the device fails.
  void Add(std::string_view storedName, std::string_view content, bool scramble);
  // Writes the directory and the header's offset. The device stays open.
  void Finish();

  int Count() const { return count_; }

 private:
  void Put(const void* data, int64_t size);

  QIODevice& out_;
  std::string directory_;
  int64_t position_ = 0;
  int count_ = 0;
  bool finished_ = false;
};

}  // namespace vedar
