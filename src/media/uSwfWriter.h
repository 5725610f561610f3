#pragma once
// Writing Shockwave Flash movies: the tags of a small movie (background, shapes, placement,
// buttons, frame actions) and the ActionScript 1/2 byte code that the patcher and the course's
// own movies need. Enough for drawn animations and buttons that send fscommands; no text, no
// bitmaps, no sound.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vedar {

// Bit fields, most significant bit first.
class TSwfBits {
 public:
  void UB(uint32_t value, int bits);
  void SB(int32_t value, int bits) { UB(static_cast<uint32_t>(value), bits); }
  // Bits a signed value needs (at least 1).
  static int SignedBits(int32_t value);
  // Ends the bit fields on a byte boundary and returns the bytes.
  std::string Bytes();

 private:
  std::string out_;
  uint8_t current_ = 0;
  int used_ = 0;
};

// Action byte code, appended in order.
class TSwfCode {
 public:
  TSwfCode& Op(uint8_t code);  // an action without a body
  TSwfCode& Record(uint8_t code, std::string_view body);
  TSwfCode& GetUrl(std::string_view url, std::string_view target);
  TSwfCode& FsCommand(std::string_view command, std::string_view args) {
    return GetUrl("FSCommand:" + std::string(command), args);
  }
  TSwfCode& GotoFrame(int frame);  // 0-based
  TSwfCode& PushString(std::string_view s);
  TSwfCode& PushInt(int32_t value);
  TSwfCode& PushNull();
  TSwfCode& GetVariable(std::string_view name) { return PushString(name).Op(0x1C); }
  // object.method(args...) with the arguments already pushed, last argument first.
  TSwfCode& CallMethod(int argCount, std::string_view object, std::string_view method);
  // A function literal with named parameters, left on the stack.
  TSwfCode& Function(const std::vector<std::string>& params, const TSwfCode& body);
  // Skips the next `bytes` bytes of code when the value on the stack is true.
  TSwfCode& If(int16_t bytes);
  const std::string& Bytes() const { return code_; }
  size_t Size() const { return code_.size(); }
  // The code closed with an End action: a DoAction body or a button's action list.
  std::string Closed() const { return code_ + '\0'; }

 private:
  std::string code_;
};

// A shape: filled polygons and circles (pixels, relative to the shape's origin).
class TSwfShape {
 public:
  // Colour as 0xRRGGBB; alpha 255 unless given.
  TSwfShape& Polygon(const std::vector<std::pair<double, double>>& points, uint32_t rgb, uint8_t alpha = 255);
  TSwfShape& Rect(double x, double y, double w, double h, uint32_t rgb, uint8_t alpha = 255);
  TSwfShape& Circle(double cx, double cy, double r, uint32_t rgb, uint8_t alpha = 255);
  // A DefineShape3 body.
  std::string Define(uint16_t id) const;

 private:
  struct Part {
    std::vector<std::pair<int32_t, int32_t>> points;  // twips; for a circle, control and anchor alternate
    bool curved = false;
    uint32_t rgba = 0;
  };
  std::vector<Part> parts_;
};

// A 2-D placement: scale, rotation (degrees) and translation (pixels).
struct RSwfMatrix {
  double scaleX = 1, scaleY = 1, rotate = 0, x = 0, y = 0;
  std::string Bytes() const;
};

// A movie built tag by tag.
class TSwfWriter {
 public:
  TSwfWriter(uint8_t version, int width, int height, double frameRate);
  void Tag(uint16_t code, std::string_view body);
  void Background(uint32_t rgb);
  void Place(uint16_t depth, uint16_t id, const RSwfMatrix& m);  // a new character at the depth
  void Move(uint16_t depth, const RSwfMatrix& m);                 // the one there, moved
  void Remove(uint16_t depth);
  void Actions(const TSwfCode& code) { Tag(12, code.Closed()); }
  // A button of one shape (up, over, down and hit states), with a darker shape while over it,
  // whose release runs the code.
  void Button(uint16_t id, uint16_t shape, uint16_t overShape, const TSwfCode& onRelease);
  void ShowFrame();
  int Frames() const { return frames_; }
  // The movie with its End tag: "FWS", or "CWS" (zlib) when compressing (version 6 and later).
  std::string Finish(bool compress);

 private:
  uint8_t version_;
  int width_, height_;
  double frameRate_;
  int frames_ = 0;
  std::string tags_;
};

}  // namespace vedar
