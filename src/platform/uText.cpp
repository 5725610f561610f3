/*
 * Converts between code page 1251 bytes and Unicode, either as UTF-8 strings or as QStrings,
 * through one table for the high bytes and a reverse map built from it. Decoding never fails,
 * since every byte has a code point. Encoding puts '?' for a code point the table lacks and
 * reports that through an optional flag. Case mapping, case-blind comparison and trimming work on
 * the 1251 bytes directly.
 */
#include "uText.h"

#include <QList>
#include <QString>
#include <array>
#include <unordered_map>

namespace vedar {
namespace {

// Unicode of the bytes 0x80..0xFF. 0x98 is unassigned in 1251; it maps to U+0098 so that
// every byte survives a round trip.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Built once on first use: each table entry maps back to 0x80 plus its index, so kHigh[5] gives
// the byte 0x85.
const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> m;
    for (int i = 0; i < 128; ++i) m.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
    return m;
  }();
  return table;
}

char32_t ToUnicode(unsigned char b) { return b < 0x80 ? b : kHigh[b - 0x80]; }

// Below 0x80 takes one byte, below 0x800 two, below 0x10000 three, else four. For example 0x410
// gives 0xC0|0x10 = 0xD0, then 0x80|0x10 = 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// This only ever clears ok, so one flag gathers failures over a whole string.
char EncodeOne(char32_t cp, bool& ok) {
  if (cp < 0x80) return static_cast<char>(cp);
  const auto& rev = ReverseTable();
  auto it = rev.find(cp);
  if (it == rev.end()) {
    ok = false;
    return '?';
  }
  return static_cast<char>(it->second);
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view s) {
  // Pages are mostly markup: runs of ASCII are copied whole, into room counted beforehand.
  size_t high = 0;
  // Each high byte adds one. Every table entry is below 0x10000, so it needs at most three UTF-8
  // bytes, two more than its source byte.
  for (const char c : s) high += static_cast<unsigned char>(c) >> 7;
  std::string out;
  out.reserve(s.size() + 2 * high);
  for (size_t i = 0; i < s.size();) {
    size_t j = i;
    while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80) ++j;
    out.append(s.data() + i, j - i);
    if (j < s.size()) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(s[j])));
    i = j + 1;
  }
  return out;
}

// A bad lead byte, a truncated sequence or a wrong continuation byte gives one '?' and skips just
// one byte, so the bytes after it are tried afresh. For example, 0xD0 0x90 gives (0x10<<6)|0x10 =
// 0x410, which is then looked up.
std::string Utf8ToCp1251(std::string_view s, bool* ok) {
  bool all = true;
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = s[i];
    char32_t cp;
    size_t len;
    if (b < 0x80) { cp = b; len = 1; }
    else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; len = 2; }
    else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; len = 3; }
    else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; len = 4; }
    else { out += '?'; all = false; ++i; continue; }
    bool valid = i + len <= s.size();
    for (size_t k = 1; valid && k < len; ++k) {
      unsigned char c = s[i + k];
      if ((c & 0xC0) != 0x80) valid = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) { out += '?'; all = false; ++i; continue; }
    out += EncodeOne(cp, all);
    i += len;
  }
  if (ok) *ok = all;
  return out;
}

// Returns the offset of the first byte that does not start a well-formed sequence, or npos when
// there is none. For "a\xE0\x80\x80" it returns 1, because 0xE0 needs a second byte of at least
// 0xA0.
size_t Utf8InvalidAt(std::string_view s, bool* multiByte) {
  bool multi = false;
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    // The second byte's range shuts out overlong forms, surrogates and values past U+10FFFF.
    size_t len = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) len = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    }
    // A byte that cannot lead a sequence, or a sequence cut off by the end, stops the scan with i
    // at its start.
    if (len == 0 || i + len > s.size()) break;
    const unsigned char second = s[i + 1];
    bool valid = second >= low && second <= high;
    for (size_t k = 2; valid && k < len; ++k) valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (!valid) break;
    multi = true;
    i += len;
  }
  if (multiByte) *multiByte = multi;
  return i < s.size() ? i : std::string_view::npos;
}

// Each byte becomes exactly one QChar, because every table entry fits in 16 bits.
QString ToQString(std::string_view s1251) {
  QString out;
  out.reserve(static_cast<qsizetype>(s1251.size()));
  for (unsigned char b : s1251) out.append(QChar(static_cast<char16_t>(ToUnicode(b))));
  return out;
}

// toUcs4 joins surrogate pairs, so a character outside 16 bits becomes a single '?'.
std::string FromQString(const QString& s, bool* ok) {
  bool all = true;
  std::string out;
  out.reserve(static_cast<size_t>(s.size()));
  for (char32_t cp : s.toUcs4()) out += EncodeOne(cp, all);
  if (ok) *ok = all;
  return out;
}

// Only ASCII letters and bytes 0xC0–0xDF move, by 32, plus the one pair 0xA8/0xB8. Every other
// byte comes back unchanged.
char LowerChar1251(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 32);
  if (b == 0xA8) return static_cast<char>(0xB8);
  return c;
}

char UpperChar1251(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b >= 0xE0) return static_cast<char>(b - 32);
  if (b == 0xB8) return static_cast<char>(0xA8);
  return c;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerChar1251(c);
  return out;
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperChar1251(c);
  return out;
}

// Upper-cases both sides byte by byte, so the lengths must match exactly.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar1251(a[i]) != UpperChar1251(b[i])) return false;
  return true;
}

// Every byte up to 0x20, control bytes included, counts as space. Input made only of such bytes
// gives an empty string.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace vedar
