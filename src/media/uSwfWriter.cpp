/*
 * Builds SWF bytes from the inside out. TSwfBits packs bit fields and pads them to a byte;
 * TSwfCode appends action records; TSwfShape keeps its outlines in twips until Define turns them
 * into shape records; RSwfMatrix encodes a placement. TSwfWriter frames each body in a tag header
 * and gathers the tags in order. Finish must come last: only then are the frame count, header and
 * End tag written and the body optionally zlib-compressed. Every multibyte integer is
 * little-endian.
 */
#include "uSwfWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "uSwfMovie.h"

namespace vedar {
namespace {

// Low byte first: 0x1234 becomes 0x34 0x12.
void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// 20 twips to the pixel, rounded: 1.5 px is 30 twips.
int32_t Twips(double px) { return static_cast<int32_t>(std::lround(px * 20)); }

// A RECT: a 5-bit width, then the four signed fields at the widest width any of them needs; a 100
// px edge is 2000 twips and needs 12 bits.
std::string Rectangle(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax) {
  int n = 1;
  for (int32_t v : {xmin, xmax, ymin, ymax}) n = std::max(n, TSwfBits::SignedBits(v));
  TSwfBits b;
  b.UB(static_cast<uint32_t>(n), 5);
  for (int32_t v : {xmin, xmax, ymin, ymax}) b.SB(v, n);
  return b.Bytes();
}

// 16.16 fixed point.
int32_t Fixed(double v) { return static_cast<int32_t>(std::lround(v * 65536)); }

}  // namespace

// ---------------------------------------------------------------- bits

void TSwfBits::UB(uint32_t value, int bits) {
  // Shifts the value's low `bits` bits into the pending byte, highest first, and moves each full
  // byte to out_, so fields may cross byte boundaries.
  for (int i = bits - 1; i >= 0; --i) {
    current_ = static_cast<uint8_t>(current_ << 1 | ((value >> i) & 1u));
    if (++used_ == 8) {
      out_ += static_cast<char>(current_);
      current_ = 0;
      used_ = 0;
    }
  }
}

// Grows n until -2^(n-1) <= value < 2^(n-1), stopping at 32. Both 0 and -1 need 1 bit and 2000
// needs 12. 65536 needs 18, because 2^16 lies just outside 17 bits' range.
int TSwfBits::SignedBits(int32_t value) {
  int n = 1;
  while (n < 32 && (value < -(int64_t{1} << (n - 1)) || value >= (int64_t{1} << (n - 1)))) ++n;
  return n;
}

std::string TSwfBits::Bytes() {
  // Pads the partial byte with zero bits; used_ is then 0, so a second call returns the same
  // bytes.
  if (used_ > 0) UB(0, 8 - used_);
  return out_;
}

// ---------------------------------------------------------------- code

TSwfCode& TSwfCode::Op(uint8_t code) {
  code_ += static_cast<char>(code);
  return *this;
}

// Code, 16-bit body length, body; every Record call in this file uses a code of 0x80 or above, the
// range whose actions carry a length.
TSwfCode& TSwfCode::Record(uint8_t code, std::string_view body) {
  code_ += static_cast<char>(code);
  Put16(code_, static_cast<uint32_t>(body.size()));
  code_ += body;
  return *this;
}

TSwfCode& TSwfCode::GetUrl(std::string_view url, std::string_view target) {
  std::string body(url);
  body += '\0';
  body += target;
  body += '\0';
  return Record(kActGetUrl, body);
}

TSwfCode& TSwfCode::GotoFrame(int frame) {
  std::string body;
  // Frames beyond 16 bits are clamped, and negative ones become 0.
  Put16(body, static_cast<uint32_t>(std::clamp(frame, 0, 0xFFFF)));
  return Record(kActGotoFrame, body);
}

TSwfCode& TSwfCode::PushString(std::string_view s) {
  // Push type 0: a zero-terminated string.
  std::string body(1, '\0');
  body += s;
  body += '\0';
  return Record(kActPush, body);
}

TSwfCode& TSwfCode::PushInt(int32_t value) {
  // Push type 7: a 32-bit integer.
  std::string body(1, '\x07');
  Put32(body, static_cast<uint32_t>(value));
  return Record(kActPush, body);
}

// Push type 2: null, with no value bytes.
TSwfCode& TSwfCode::PushNull() { return Record(kActPush, std::string(1, '\x02')); }

TSwfCode& TSwfCode::CallMethod(int argCount, std::string_view object, std::string_view method) {
  // The count is pushed before the object and the method name, so the stack reads arguments,
  // count, object, name, which is the order CallMethod expects.
  PushInt(argCount);
  // The object is a dotted path: the first name is a variable, the rest its members.
  std::string_view rest = object;
  bool first = true;
  while (!rest.empty()) {
    const size_t dot = rest.find('.');
    const std::string_view name = rest.substr(0, dot);
    PushString(name);
    // For "flash.external.ExternalInterface", flash is fetched by GetVariable, then external and
    // ExternalInterface each by GetMember on the object below.
    Op(first ? kActGetVariable : 0x4E);  // GetMember
    first = false;
    // When no dot is left, the name just pushed was the last.
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  }
  PushString(method);
  return Op(kActCallMethod);
}

TSwfCode& TSwfCode::Function(const std::vector<std::string>& params, const TSwfCode& body) {
  std::string rec(1, '\0');  // no name: a literal
  // The parameter count, then each name zero-terminated.
  Put16(rec, static_cast<uint32_t>(params.size()));
  for (const std::string& p : params) {
    rec += p;
    rec += '\0';
  }
  // The body's length goes in the record, but its bytes follow the record; the player takes that
  // many following bytes as the function.
  Put16(rec, static_cast<uint32_t>(body.Size()));
  Record(kActDefineFunction, rec);
  code_ += body.Bytes();
  return *this;
}

// The offset is signed and counts from the end of the If record, so If(1) skips a single one-byte
// action.
TSwfCode& TSwfCode::If(int16_t bytes) {
  std::string body;
  Put16(body, static_cast<uint16_t>(bytes));
  return Record(kActIf, body);
}

// ---------------------------------------------------------------- shapes

TSwfShape& TSwfShape::Polygon(const std::vector<std::pair<double, double>>& points, uint32_t rgb,
                              uint8_t alpha) {
  Part p;
  for (const auto& [x, y] : points) p.points.emplace_back(Twips(x), Twips(y));
  // Packed as RRGGBBAA: 0xFF8000 at alpha 255 gives 0xFF8000FF.
  p.rgba = rgb << 8 | alpha;
  parts_.push_back(std::move(p));
  return *this;
}

TSwfShape& TSwfShape::Rect(double x, double y, double w, double h, uint32_t rgb, uint8_t alpha) {
  return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, rgb, alpha);
}

TSwfShape& TSwfShape::Circle(double cx, double cy, double r, uint32_t rgb, uint8_t alpha) {
  // Eight quadratic arcs; each control point lies on the tangents' crossing.
  Part p;
  p.curved = true;
  p.rgba = rgb << 8 | alpha;
  // Each arc spans 45 degrees; the tangents at its ends cross on the middle radius at r /
  // cos(22.5°), about 1.082 r.
  const double step = std::numbers::pi / 4, reach = r / std::cos(step / 2);
  // The points run anchor, control, anchor, and so on: 17 in all, with the ninth anchor at 360
  // degrees.
  for (int i = 0; i <= 8; ++i) {
    const double a = i * step;
    if (i > 0) p.points.emplace_back(Twips(cx + reach * std::cos(a - step / 2)), Twips(cy + reach * std::sin(a - step / 2)));
    p.points.emplace_back(Twips(cx + r * std::cos(a)), Twips(cy + r * std::sin(a)));
  }
  parts_.push_back(std::move(p));
  return *this;
}

std::string TSwfShape::Define(uint16_t id) const {
  int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool any = false;
  for (const Part& part : parts_)
    for (const auto& [x, y] : part.points) {
      // Bounds of every point of every part; with no points the rectangle stays all zero.
      xmin = any ? std::min(xmin, x) : x, xmax = any ? std::max(xmax, x) : x;
      ymin = any ? std::min(ymin, y) : y, ymax = any ? std::max(ymax, y) : y;
      any = true;
    }
  std::string body;
  Put16(body, id);
  body += Rectangle(xmin, xmax, ymin, ymax);
  // Each part is a layer of its own, with a style list of its one fill, as drawing tools write
  // overlapping pieces. Players test a point against each layer apart; in one layer a point
  // covered by two parts is inside an even number of outlines and counts as outside, so a
  // button's panel under its picture would not take clicks.
  auto styles = [](uint32_t rgba) {
    std::string s(1, '\x01');  // one fill: solid
    s += '\0';
    for (int shift : {24, 16, 8, 0}) s += static_cast<char>((rgba >> shift) & 0xFF);
    s += '\0';  // no line styles
    return s;
  };
  // The style list written before any record holds the first drawn part's colour; each later layer
  // brings its own list.
  const auto drawn = std::find_if(parts_.begin(), parts_.end(), [](const Part& p) { return !p.points.empty(); });
  body += styles(drawn == parts_.end() ? 0 : drawn->rgba);
  TSwfBits b;
  b.UB(1, 4);  // fill bits
  b.UB(0, 4);  // line bits
  int32_t penX = 0, penY = 0;
  bool firstLayer = true;
  for (const Part& part : parts_) {
    if (part.points.empty()) continue;
    // Style change: move to the first point, fill 0 is the layer's fill.
    const auto [sx, sy] = part.points.front();
    // Move-to coordinates are measured from the shape's origin, not from the pen.
    const int moveBits = std::max(TSwfBits::SignedBits(sx), TSwfBits::SignedBits(sy));
    b.UB(0, 1);
    b.UB(firstLayer ? 0b00011 : 0b10011, 5);  // new styles, line style, fill 1, fill 0, move to
    b.UB(static_cast<uint32_t>(moveBits), 5);
    b.SB(sx, moveBits);
    b.SB(sy, moveBits);
    // Fill style 0 is index 1 of the current list, its only fill.
    b.UB(1, 1);
    if (!firstLayer) {
      // The new style list starts on a byte; the bit fields go on after it.
      body += b.Bytes();
      body += styles(part.rgba);
      // A fresh writer, because the fill and line bit counts must start on the byte after the
      // style list.
      b = TSwfBits();
      b.UB(1, 4);
      b.UB(0, 4);
    }
    firstLayer = false;
    penX = sx, penY = sy;
    auto edge = [&](int32_t x, int32_t y) {
      const int32_t dx = x - penX, dy = y - penY;
      // The width is stored less 2 in four bits, so each delta takes at least 2 bits.
      const int n = std::max({TSwfBits::SignedBits(dx), TSwfBits::SignedBits(dy), 2});
      b.UB(0b11, 2);
      b.UB(static_cast<uint32_t>(n - 2), 4);
      b.UB(1, 1);  // general line
      b.SB(dx, n);
      b.SB(dy, n);
      penX = x, penY = y;
    };
    if (part.curved) {
      // Pairs of control and anchor after the first anchor: 17 points give k = 1, 3, ..., 15,
      // eight curves.
      for (size_t k = 1; k + 1 < part.points.size(); k += 2) {
        const auto [cx, cy] = part.points[k];
        const auto [ax, ay] = part.points[k + 1];
        // Curve deltas: control from pen, then anchor from control.
        const int32_t d[] = {cx - penX, cy - penY, ax - cx, ay - cy};
        int n = 2;
        for (int32_t v : d) n = std::max(n, TSwfBits::SignedBits(v));
        // Edge type with the straight flag clear: a curved edge.
        b.UB(0b10, 2);
        b.UB(static_cast<uint32_t>(n - 2), 4);
        for (int32_t v : d) b.SB(v, n);
        penX = ax, penY = ay;
      }
    } else {
      for (size_t k = 1; k < part.points.size(); ++k) edge(part.points[k].first, part.points[k].second);
    }
    // Each part ends with a straight edge back to its move-to point, so each outline is closed
    // whatever its last point.
    edge(sx, sy);  // closed
  }
  // Six zero bits: a non-edge record with no flags set ends the shape.
  b.UB(0, 6);  // end of shape
  body += b.Bytes();
  return body;
}

std::string RSwfMatrix::Bytes() const {
  // Scale and rotation combine into four 16.16 entries: at 90 degrees and scale 1 the scale
  // entries become 0 and the skew entries 65536 and -65536.
  const double rad = rotate * std::numbers::pi / 180;
  const int32_t sx = Fixed(scaleX * std::cos(rad)), sy = Fixed(scaleY * std::cos(rad));
  const int32_t r0 = Fixed(scaleX * std::sin(rad)), r1 = Fixed(-scaleY * std::sin(rad));
  TSwfBits b;
  // The scale entries are always written; the identity's 65536 takes 18 bits each.
  b.UB(1, 1);
  int n = std::max(TSwfBits::SignedBits(sx), TSwfBits::SignedBits(sy));
  b.UB(static_cast<uint32_t>(n), 5);
  b.SB(sx, n);
  b.SB(sy, n);
  // Skew fields appear only when a rounded skew entry is nonzero.
  const bool rotated = r0 != 0 || r1 != 0;
  b.UB(rotated ? 1 : 0, 1);
  if (rotated) {
    n = std::max(TSwfBits::SignedBits(r0), TSwfBits::SignedBits(r1));
    b.UB(static_cast<uint32_t>(n), 5);
    b.SB(r0, n);
    b.SB(r1, n);
  }
  // The translation goes in twips.
  const int32_t tx = Twips(x), ty = Twips(y);
  n = std::max(TSwfBits::SignedBits(tx), TSwfBits::SignedBits(ty));
  b.UB(static_cast<uint32_t>(n), 5);
  b.SB(tx, n);
  b.SB(ty, n);
  return b.Bytes();
}

// ---------------------------------------------------------------- movie

TSwfWriter::TSwfWriter(uint8_t version, int width, int height, double frameRate)
    : version_(version), width_(width), height_(height), frameRate_(frameRate) {
  // SWF 8 and later get a FileAttributes tag with every flag clear, ahead of every other tag.
  if (version_ >= 8) Tag(kSwfFileAttributes, std::string("\0\0\0\0", 4));
}

void TSwfWriter::Tag(uint16_t code, std::string_view body) {
  // Long headers for bodies of 63 bytes and more, and always for the tags that players expect
  // with one.
  if (body.size() >= 0x3F) {
    // A length of 63 or more needs the long form, because 0x3F in the short field means a 32-bit
    // length follows.
    Put16(tags_, static_cast<uint32_t>(code) << 6 | 0x3F);
    Put32(tags_, static_cast<uint32_t>(body.size()));
  } else {
    // Code in the top ten bits, length in the low six: a 3-byte background body with code 9 gives
    // 0x0243.
    Put16(tags_, static_cast<uint32_t>(code) << 6 | static_cast<uint32_t>(body.size()));
  }
  tags_ += body;
}

void TSwfWriter::Background(uint32_t rgb) {
  // Red, green and blue from 0xRRGGBB; any higher byte is dropped.
  const char body[] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)};
  Tag(kSwfSetBackgroundColor, std::string_view(body, 3));
}

void TSwfWriter::Place(uint16_t depth, uint16_t id, const RSwfMatrix& m) {
  std::string body(1, '\x06');  // character, matrix
  Put16(body, depth);
  Put16(body, id);
  body += m.Bytes();
  Tag(kSwfPlaceObject2, body);
}

void TSwfWriter::Move(uint16_t depth, const RSwfMatrix& m) {
  std::string body(1, '\x05');  // move, matrix
  Put16(body, depth);
  body += m.Bytes();
  Tag(kSwfPlaceObject2, body);
}

void TSwfWriter::Remove(uint16_t depth) {
  std::string body;
  Put16(body, depth);
  Tag(kSwfRemoveObject2, body);
}

void TSwfWriter::Button(uint16_t id, uint16_t shape, uint16_t overShape, const TSwfCode& onRelease) {
  std::string records;
  auto record = [&](uint8_t states, uint16_t character, uint16_t depth) {
    records += static_cast<char>(states);
    Put16(records, character);
    Put16(records, depth);
    records += RSwfMatrix{}.Bytes();
    records += '\0';  // colour transform without terms
  };
  // The shape shows when up and also marks where clicks land; overShape is drawn above it at depth
  // 2 while the pointer is over it or pressed.
  record(0x09, shape, 1);      // up and hit
  record(0x06, overShape, 2);  // over and down
  // A zero byte ends the record list.
  records += '\0';
  std::string body;
  Put16(body, id);
  // Flags byte 0: the button is not tracked as a menu.
  body += '\0';
  // The action offset counts from this field's own first byte, so its 2 bytes plus the records
  // reach the condition.
  Put16(body, static_cast<uint32_t>(records.size() + 2));
  body += records;
  Put16(body, 0);  // the last (only) condition
  body += '\x08';  // released over the button
  body += '\0';
  body += onRelease.Closed();
  Tag(kSwfDefineButton2, body);
}

void TSwfWriter::ShowFrame() {
  Tag(kSwfShowFrame, {});
  ++frames_;
}

std::string TSwfWriter::Finish(bool compress) {
  // Frame size in twips from (0,0).
  std::string rest = Rectangle(0, width_ * 20, 0, height_ * 20);
  // The frame rate is 8.8 fixed point, kept between 1 and just under 256 fps: 12 fps gives 3072,
  // and 0.5 fps is raised to 256.
  const int rate = std::clamp(static_cast<int>(std::lround(frameRate_ * 256)), 256, 0xFFFF);
  Put16(rest, static_cast<uint32_t>(rate));
  Put16(rest, static_cast<uint32_t>(frames_));
  rest += tags_;
  Put16(rest, 0);  // End
  // CWS only from version 6 on; an earlier version asked to compress is written as FWS.
  std::string out = compress && version_ >= 6 ? "CWS" : "FWS";
  out += static_cast<char>(version_);
  // The length is the uncompressed total, header included, in both forms.
  Put32(out, static_cast<uint32_t>(rest.size() + 8));
  if (out[0] == 'F') return out + rest;
  // compressBound gives room for the worst case, and compress2 then sets size to the bytes it
  // wrote.
  uLongf size = compressBound(static_cast<uLong>(rest.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rest.data()),
            static_cast<uLong>(rest.size()), Z_BEST_COMPRESSION);
  packed.resize(size);
  return out + packed;
}

}  // namespace vedar
