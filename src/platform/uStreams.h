#pragma once
// A growable byte buffer with a read/write position: what every looked-up file becomes.
#include <cstdint>
#include <string>

namespace vedar {

class TMemoryStream {
 public:
  TMemoryStream() = default;
  virtual ~TMemoryStream() = default;

  int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }
  void SetSize(int64_t size);
  int64_t Position() const { return position_; }
  void SetPosition(int64_t position);

  // Reads up to count bytes from the position on; returns how many it read.
  int64_t Read(void* buffer, int64_t count);
  // Writes at the position, growing the buffer as needed.
  void Write(const void* buffer, int64_t count);
  void Clear();

  const std::string& Bytes() const { return bytes_; }
  // Replaces the content; position 0.
  void Assign(std::string bytes);
  // Moves the content out; the stream is empty afterwards.
  std::string Take();

 private:
  std::string bytes_;
  int64_t position_ = 0;
};

}  // namespace vedar
