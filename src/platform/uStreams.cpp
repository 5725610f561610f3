/*
 * Keeps a file's bytes in a string, with a read/write position that is never negative. Reading
 * stops at the end, writing past the end grows the buffer, and Assign or Take move the whole
 * content in or out.
 */
#include "uStreams.h"

#include <algorithm>
#include <cstring>

namespace vedar {

// A negative size empties the buffer. Shrinking pulls the position back to the new end, so a later
// Read returns 0 and does not read past it.
void TMemoryStream::SetSize(int64_t size) {
  bytes_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
  position_ = std::min(position_, Size());
}

void TMemoryStream::SetPosition(int64_t position) { position_ = std::max<int64_t>(position, 0); }

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  if (count <= 0 || position_ >= Size()) return 0;
  int64_t n = std::min(count, Size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

void TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return;
  // A position set beyond the end leaves a gap, which resize fills with zero bytes before the
  // copy.
  if (position_ + count > Size()) bytes_.resize(static_cast<size_t>(position_ + count));
  std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
}

void TMemoryStream::Clear() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
}

void TMemoryStream::Assign(std::string bytes) {
  bytes_ = std::move(bytes);
  position_ = 0;
}

std::string TMemoryStream::Take() {
  std::string out = std::move(bytes_);
  bytes_.clear();
  position_ = 0;
  return out;
}

}  // namespace vedar
