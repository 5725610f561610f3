/*
 * Writes an archive in one pass. The constructor puts a zeroed 15-byte header, and each Add
 * appends an entry's bytes and queues its directory record in memory. Finish appends the
 * directory, then seeks back to patch its offset into the header. position_ tracks the write
 * offset, from which every recorded offset comes. Add must run at least once before Finish; Add
 * after Finish throws, and a second Finish does nothing.
 */
#include "gPackWriter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "gPack.h"

namespace vedar {
namespace {

// The reader takes the directory offset's low 32 bits as signed, so every offset must stay below
// 2^31.
constexpr int64_t kLimit = int64_t{1} << 31;

void AppendU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

TPackWriter::TPackWriter(QIODevice& out) : out_(out) {
  // Unlisted elements are zero: the signature followed by 12 zero bytes.
  static const char header[kPackHeaderSize] = {'B', 'M', 'A'};  // reserved and offset: zero
  Put(header, kPackHeaderSize);
}

void TPackWriter::Put(const void* data, int64_t size) {
  // Cleared first so a value left by an earlier call is not reported.
  errno = 0;
  // A disk that fills up shows first as a short write, after which the device keeps no reason;
  // the failing system call's own number says what happened ("No space left on device").
  if (out_.write(static_cast<const char*>(data), size) != size)
    throw std::runtime_error("write failed: " +
                             (errno != 0 ? std::string(std::strerror(errno)) : out_.errorString().toStdString()));
  position_ += size;
}

void TPackWriter::Add(std::string_view storedName, std::string_view content, bool scramble) {
  if (finished_) throw std::logic_error("archive already finished");
  if (storedName.size() > 255) throw std::invalid_argument("name longer than 255 bytes");
  // Checked before writing, so a rejected entry changes neither the device nor the directory, and
  // the uint32 offset below is exact.
  if (position_ + static_cast<int64_t>(content.size()) >= kLimit)
    throw std::length_error("archive would exceed 2 GiB");
  const auto offset = static_cast<uint32_t>(position_);
  if (scramble) {
    std::string bytes(content);
    ScrambleBytes(bytes);
    Put(bytes.data(), static_cast<int64_t>(bytes.size()));
  } else {
    Put(content.data(), static_cast<int64_t>(content.size()));
  }
  // The stored size is the unscrambled length, which XOR leaves the same.
  directory_ += static_cast<char>(storedName.size());
  directory_ += storedName;
  AppendU32(directory_, static_cast<uint32_t>(content.size()));
  AppendU32(directory_, offset);
  directory_ += static_cast<char>(scramble ? 1 : 0);
  ++count_;
}

void TPackWriter::Finish() {
  if (finished_) return;
  // The reader rejects a directory starting at the end of the file, so an archive without entries
  // could not be read back.
  if (count_ == 0) throw std::logic_error("an archive holds at least one entry");
  if (position_ >= kLimit) throw std::length_error("archive would exceed 2 GiB");
  const int64_t dirOffset = position_;
  Put(directory_.data(), static_cast<int64_t>(directory_.size()));
  char offset[8];
  for (int i = 0; i < 8; ++i) offset[i] = static_cast<char>((dirOffset >> (8 * i)) & 0xFF);
  // Offset 7 follows the signature and the 4 reserved bytes; one 10-byte entry puts the directory
  // at 25, written 19 00 00 00 00 00 00 00.
  if (!out_.seek(7) || out_.write(offset, 8) != 8)
    throw std::runtime_error("cannot write the directory offset");
  finished_ = true;
}

}  // namespace vedar
