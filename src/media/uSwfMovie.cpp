/*
 * Reads a Shockwave Flash file into an index of its tags, its frames and the actions each frame
 * runs. Read checks the signature, inflates a CWS body, reads the stage size, frame rate and frame
 * count from the header, and walks the tags. It gathers each DoAction's actions until the next
 * show-frame tag, which closes that frame's list. It marks ActionScript 3 movies and keeps the
 * fscommands found in buttons. ReadSwfActions decodes action bytecode and tracks pushed strings,
 * so that fscommands built on the stack are found as well as literal ones.
 */
#include "uSwfMovie.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

#include "uText.h"

namespace vedar {
namespace {

// Little-endian; bytes 0x34 0x12 give 0x1234. The caller makes sure two bytes are there.
uint16_t U16(std::string_view d, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8);
}

uint32_t U32(std::string_view d, size_t at) {
  return static_cast<uint32_t>(U16(d, at)) | static_cast<uint32_t>(U16(d, at + 2)) << 16;
}

// Bit fields, most significant bit first; reading past the end yields zeros and sets `bad`.
class TBitReader {
 public:
  TBitReader(std::string_view d, size_t at) : d_(d), bit_(at * 8) {}
  // For example, five bits read from a byte 0b01011000 give 0b01011, which is 11.
  uint32_t UB(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      const size_t byte = bit_ / 8;
      if (byte >= d_.size()) {
        bad = true;
        return 0;
      }
      v = v << 1 | ((static_cast<uint8_t>(d_[byte]) >> (7 - bit_ % 8)) & 1u);
      ++bit_;
    }
    return v;
  }
  int32_t SB(int n) {
    const uint32_t v = UB(n);
    // Sign extension: with n 5, v 0b11110 (30) has its top bit set and becomes -2.
    if (n > 0 && n < 32 && (v >> (n - 1)) & 1u) return static_cast<int32_t>(v | ~((1u << n) - 1));
    return static_cast<int32_t>(v);
  }
  // Rounds up to a whole byte, so data after a bit field starts at the next byte boundary.
  size_t ByteEnd() const { return (bit_ + 7) / 8; }
  bool bad = false;

 private:
  std::string_view d_;
  size_t bit_;
};

// A zero-terminated string from `at` within `end`; nullopt when it has no terminator there.
std::optional<std::string> CString(std::string_view d, size_t& at, size_t end) {
  const size_t stop = std::min(end, d.size());
  for (size_t i = at; i < stop; ++i)
    if (d[i] == '\0') {
      std::string s(d.substr(at, i - at));
      // The position moves past the terminator only when one is found.
      at = i + 1;
      return s;
    }
  return std::nullopt;
}

RSwfAction Act(RSwfAction::Kind kind, int frame = 0) {
  RSwfAction a;
  a.kind = kind;
  a.frame = frame;
  return a;
}

bool StartsFsCommand(const std::string& url) {
  static constexpr std::string_view prefix = "fscommand:";
  if (url.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = url[i];
    // The comparison ignores ASCII case, so "FSCommand:" also matches.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

// The limit counts the whole of out, including the 8 header bytes the caller has already put in
// it.
bool Inflate(std::string_view in, size_t limit, std::string& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(std::min<size_t>(in.size(), UINT32_MAX));
  char chunk[65536];
  int rc = Z_OK;
  // Output stops at the limit even if the stream has more.
  while (out.size() < limit) {
    const size_t room = std::min(sizeof chunk, limit - out.size());
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = static_cast<uInt>(room);
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, room - z.avail_out);
    if (rc != Z_OK) break;  // the end, damage, or input that stops short (Z_BUF_ERROR)
  }
  inflateEnd(&z);
  // A stream damaged part of the way still gives the frames before the damage.
  return rc == Z_STREAM_END || out.size() > 8;
}

// A MATRIX record's size in bits, read and skipped.
void SkipMatrix(TBitReader& bits) {
  // An optional scale pair, an optional rotate pair, then the always present translate pair. Each
  // pair has a 5-bit width followed by two fields of that width.
  if (bits.UB(1)) bits.UB(static_cast<int>(bits.UB(5)) * 2);
  if (bits.UB(1)) bits.UB(static_cast<int>(bits.UB(5)) * 2);
  bits.UB(static_cast<int>(bits.UB(5)) * 2);
}

}  // namespace

// Records with an opcode of 0x80 or more carry a 16-bit length. A length that runs past the code
// ends the walk, and the actions found so far are kept.
void ReadSwfActions(std::string_view code, std::vector<RSwfAction>& out) {
  std::vector<std::string> pool;
  // The values the last pushes left, as far as they are known strings.
  std::vector<std::optional<std::string>> stack;
  size_t at = 0;
  while (at < code.size()) {
    const uint8_t op = static_cast<uint8_t>(code[at++]);
    if (op == kActEnd) break;
    size_t length = 0;
    if (op >= 0x80) {
      if (code.size() - at < 2) break;
      length = U16(code, at);
      at += 2;
      if (length > code.size() - at) break;
    }
    const size_t body = at, end = at + length;
    // Set before the switch, so each record is passed by its stated length whatever its body
    // holds.
    at = end;
    switch (op) {
      case kActStop:
        out.push_back(Act(RSwfAction::Stop));
        // Any action other than a push or a constant pool clears the stack. A GetURL2 therefore
        // only sees values pushed just before it.
        stack.clear();
        break;
      case kActPlay:
        out.push_back(Act(RSwfAction::Play));
        stack.clear();
        break;
      case kActGotoFrame:
        if (length >= 2) out.push_back(Act(RSwfAction::GotoFrame, U16(code, body)));
        stack.clear();
        break;
      case kActGetUrl: {
        size_t p = body;
        auto url = CString(code, p, end);
        auto target = url ? CString(code, p, end) : std::nullopt;
        // Cuts the 10-character prefix: "fscommand:quit" with target "x" becomes command "quit",
        // args "x".
        if (url && target && StartsFsCommand(*url)) out.push_back({RSwfAction::FsCommand, 0, url->substr(10), *target});
        stack.clear();
        break;
      }
      case kActConstantPool: {
        pool.clear();
        if (length < 2) break;
        size_t p = body + 2;
        for (unsigned n = U16(code, body); n > 0; --n) {
          auto s = CString(code, p, end);
          if (!s) break;
          pool.push_back(std::move(*s));
        }
        break;
      }
      case kActPush: {
        size_t p = body;
        while (p < end) {
          const uint8_t type = static_cast<uint8_t>(code[p++]);
          // The byte sizes of the values after each push type. Type 0 is read up to its
          // terminator, and types 8 and 9 hold one- and two-byte pool indexes.
          static constexpr uint8_t sizes[] = {0, 4, 0, 0, 1, 1, 8, 4, 1, 2};
          if (type == 0) {
            auto s = CString(code, p, end);
            if (!s) break;
            stack.push_back(std::move(s));
          } else if (type <= 9) {
            if (end - p < sizes[type]) break;
            std::optional<std::string> value;
            // SIZE_MAX never indexes the pool, so other types push an unknown value.
            const size_t index = type == 8 ? static_cast<uint8_t>(code[p]) : type == 9 ? U16(code, p) : SIZE_MAX;
            if (index < pool.size()) value = pool[index];
            stack.push_back(std::move(value));
            p += sizes[type];
          } else {
            // An unknown type leaves the rest of the push unread.
            break;
          }
        }
        break;
      }
      case kActGetUrl2:
        if (stack.size() >= 2) {
          const auto target = stack.back();
          const auto url = stack[stack.size() - 2];
          // The url is second from the top and the target is on top; an unknown target becomes
          // empty args.
          if (url && StartsFsCommand(*url)) out.push_back({RSwfAction::FsCommand, 0, url->substr(10), target.value_or("")});
        }
        stack.clear();
        break;
      case kActDefineFunction:
      case kActDefineFunction2: {
        // The body follows the record; its size is the record's last field.
        if (length >= 2) {
          const size_t bodySize = U16(code, end - 2);
          // Skips the function's body, so its actions are not collected; a body that runs past the
          // code ends the walk.
          at = bodySize > code.size() - end ? code.size() : end + bodySize;
        }
        stack.clear();
        break;
      }
      default:
        stack.clear();
        break;
    }
  }
}

// The header's count when it is not zero, else the count ShownFrames gives.
int TSwfMovie::TotalFrames() const { return headerFrames_ > 0 ? headerFrames_ : ShownFrames(); }

bool TSwfMovie::Read(std::string_view bytes) {
  *this = TSwfMovie();
  if (bytes.size() < 8) {
    error_ = T1251("слишком короткий файл");
    return false;
  }
  const std::string_view sig = bytes.substr(0, 3);
  if (sig != "FWS" && sig != "CWS" && sig != "ZWS") {
    error_ = T1251("это не Flash-ролик (нет подписи FWS или CWS)");
    return false;
  }
  if (sig == "ZWS") {
    error_ = T1251("ролик сжат методом LZMA, который программа не читает");
    return false;
  }
  version_ = static_cast<uint8_t>(bytes[3]);
  // The declared length includes the 8-byte header; it is clamped to 8 through kSwfMaxSize before
  // it bounds the inflated output.
  const size_t declared = U32(bytes, 4);
  if (sig == "CWS") {
    compressed_ = true;
    // The header is kept so that offsets in data_ match an uncompressed file.
    data_.assign(bytes.substr(0, 8));
    // The header's length bounds the output; a hostile one is cut to the reader's limit.
    if (!Inflate(bytes.substr(8), std::clamp<size_t>(declared, 8, kSwfMaxSize), data_)) {
      error_ = T1251("сжатые данные ролика повреждены");
      return false;
    }
  } else {
    data_.assign(bytes.substr(0, std::min(bytes.size(), kSwfMaxSize)));
  }
  // data_ now reads as an uncompressed movie.
  data_[0] = 'F';
  const std::string_view d = data_;

  TBitReader bits(d, 8);
  // A 5-bit field width, then four signed fields of that width.
  const int nbits = static_cast<int>(bits.UB(5));
  const int32_t xmin = bits.SB(nbits), xmax = bits.SB(nbits), ymin = bits.SB(nbits), ymax = bits.SB(nbits);
  const size_t after = bits.ByteEnd();
  if (bits.bad || after + 4 > d.size()) {
    error_ = T1251("заголовок ролика оборван");
    return false;
  }
  // The fields are in twips, 20 to a pixel: xmin 0 and xmax 11000 give 550.
  width_ = static_cast<int>((static_cast<int64_t>(xmax) - xmin) / 20);
  height_ = static_cast<int>((static_cast<int64_t>(ymax) - ymin) / 20);
  const uint16_t rate = U16(d, after);
  // 8.8 fixed point: the value 0x1800 gives 24.0, and the result is clamped to 1 through 120.
  frameRate_ = std::clamp((rate >> 8) + (rate & 0xFF) / 256.0, 1.0, 120.0);
  headerFrames_ = U16(d, after + 2);
  tagsOffset_ = after + 4;

  std::vector<RSwfAction> pending;  // actions of the frame being read
  size_t at = tagsOffset_;
  bool ended = false;
  while (d.size() - at >= 2) {
    const uint16_t head = U16(d, at);
    RSwfTag tag;
    // The upper 10 bits are the code and the lower 6 the length; a length of 0x3F means a 32-bit
    // length follows. For example, 0x0043 gives code 1 and length 3.
    tag.code = head >> 6;
    tag.start = at;
    size_t length = head & 0x3F;
    size_t body = at + 2;
    if (length == 0x3F) {
      if (d.size() - body < 4) break;
      length = U32(d, body);
      body += 4;
    }
    // A tag that runs past the data ends the walk, and the movie is marked truncated.
    if (length > d.size() - body) break;
    tag.body = body;
    tag.length = length;
    at = body + length;
    tags_.push_back(tag);
    const std::string_view content = d.substr(body, length);
    switch (tag.code) {
      case kSwfEnd:
        ended = true;
        break;
      case kSwfShowFrame:
        // Actions gathered after the last show-frame tag belong to no frame and are dropped.
        frames_.push_back(tags_.size() - 1);
        frameActions_.push_back(std::move(pending));
        pending.clear();
        break;
      case kSwfDoAction:
        ReadSwfActions(content, pending);
        break;
      case kSwfFileAttributes:
        // Bit 0x08 of the first byte marks an ActionScript 3 movie.
        if (length >= 1 && (static_cast<uint8_t>(content[0]) & 0x08)) as3_ = true;
        break;
      case kSwfDoAbc:
      case kSwfDoAbc1:
        as3_ = true;
        break;
      case kSwfDefineButton2: {
        if (length < 5) break;
        std::vector<RSwfAction> found;
        // The offset is counted from its own position at byte 3; 0 means no actions. Each record
        // that follows has a 16-bit size, with 0 marking the last, two condition bytes, and then
        // its actions.
        size_t offset = U16(content, 3);
        size_t p = offset == 0 ? length : 3 + offset;
        while (p + 4 <= length) {
          const size_t size = U16(content, p);
          const size_t stop = size == 0 || size > length - p ? length : p + size;
          ReadSwfActions(content.substr(p + 4, stop - (p + 4)), found);
          if (size == 0) break;
          p = stop;
        }
        for (RSwfAction& a : found)
          if (a.kind == RSwfAction::FsCommand) buttonCommands_.push_back(std::move(a));
        break;
      }
      case kSwfDefineButton: {
        // Button records (flags, character, depth, matrix) up to a zero byte, then the actions.
        size_t p = 2;
        // The records start after the 2-byte button id. Each has 5 bytes before its matrix and
        // ends at the matrix's last byte.
        while (p < length && content[p] != 0) {
          TBitReader m(content, p + 5);
          SkipMatrix(m);
          if (m.bad) break;
          p = m.ByteEnd();
        }
        // Records without a closing zero byte leave no actions to read.
        if (p >= length) break;
        std::vector<RSwfAction> found;
        ReadSwfActions(content.substr(p + 1), found);
        for (RSwfAction& a : found)
          if (a.kind == RSwfAction::FsCommand) buttonCommands_.push_back(std::move(a));
        break;
      }
      default:
        break;
    }
    if (ended) break;
  }
  truncated_ = !ended;
  // A movie without an end tag is still read; only truncated_ records it.
  return true;
}

}  // namespace vedar
