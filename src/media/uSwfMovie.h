#pragma once
// Reading a Shockwave Flash movie: the header, the tags of the main timeline, and what the
// program needs of them: the frames, the movie's own fscommands and stop/play/go-to actions
// frame by frame, the buttons' fscommands, and whether the movie is ActionScript 3.
// A damaged or hostile file never makes the reader read out of bounds or loop: every length is
// checked against the bytes that are there, and every pass is linear.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vedar {

// Tag codes the program reads or writes.
enum : uint16_t {
  kSwfEnd = 0,
  kSwfShowFrame = 1,
  kSwfDefineShape = 2,
  kSwfSetBackgroundColor = 9,
  kSwfDoAction = 12,
  kSwfDefineShape2 = 22,
  kSwfPlaceObject2 = 26,
  kSwfRemoveObject2 = 28,
  kSwfDefineShape3 = 32,
  kSwfDefineButton2 = 34,
  kSwfDefineSprite = 39,
  kSwfFrameLabel = 43,
  kSwfFileAttributes = 69,
  kSwfDoAbc1 = 72,
  kSwfDoAbc = 82,
  kSwfDefineButton = 7,
};

// Action codes the program reads or writes.
enum : uint8_t {
  kActEnd = 0x00,
  kActPlay = 0x06,
  kActStop = 0x07,
  kActEquals = 0x0E,
  kActNot = 0x12,
  kActPop = 0x17,
  kActGetVariable = 0x1C,
  kActCallMethod = 0x52,
  kActGotoFrame = 0x81,
  kActGetUrl = 0x83,
  kActConstantPool = 0x88,
  kActPush = 0x96,
  kActJump = 0x99,
  kActGetUrl2 = 0x9A,
  kActDefineFunction = 0x9B,
  kActIf = 0x9D,
  kActDefineFunction2 = 0x8E,
};

// One tag of the main timeline; offsets are into the uncompressed movie (header included).
struct RSwfTag {
  uint16_t code = 0;
  size_t start = 0;   // the tag's record header
  size_t body = 0;    // its body
  size_t length = 0;  // of the body
};

// What a frame's actions do to the timeline, in their order. Texts are the movie's own bytes.
struct RSwfAction {
  enum Kind { FsCommand, Stop, Play, GotoFrame } kind = FsCommand;
  int frame = 0;        // GotoFrame: 0-based
  std::string command;  // FsCommand: the text after "FSCommand:"
  std::string args;
};

class TSwfMovie {
 public:
  // False when the bytes are not a movie this reader can open; Error() says why (1251, Russian).
  // Tags past a damaged one are dropped and Truncated() is set: the frames before it still play.
  bool Read(std::string_view bytes);
  const std::string& Error() const { return error_; }

  uint8_t Version() const { return version_; }
  bool Compressed() const { return compressed_; }
  double FrameRate() const { return frameRate_; }       // frames per second, never below 1
  int HeaderFrameCount() const { return headerFrames_; }
  int ShownFrames() const { return static_cast<int>(frames_.size()); }  // ShowFrame tags
  // The number of frames the movie has: the header's count, else the frames it shows.
  int TotalFrames() const;
  int Width() const { return width_; }    // pixels
  int Height() const { return height_; }
  bool ActionScript3() const { return as3_; }
  bool Truncated() const { return truncated_; }

  // The uncompressed movie, with an "FWS" signature and the header's length as it was read.
  const std::string& Data() const { return data_; }
  // Where the tags begin in Data() (right after the frame rate and count).
  size_t TagsOffset() const { return tagsOffset_; }
  const std::vector<RSwfTag>& Tags() const { return tags_; }
  // The index in Tags() of each frame's ShowFrame tag, in frame order.
  const std::vector<size_t>& FrameEnds() const { return frames_; }
  // The actions of each shown frame (ShownFrames() entries; frame 0 first).
  const std::vector<std::vector<RSwfAction>>& FrameActions() const { return frameActions_; }
  // The fscommands of the buttons defined on the main timeline (command, args).
  const std::vector<RSwfAction>& ButtonCommands() const { return buttonCommands_; }

 private:
  std::string error_;
  std::string data_;
  uint8_t version_ = 0;
  bool compressed_ = false;
  double frameRate_ = 12;
  int headerFrames_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool as3_ = false;
  bool truncated_ = false;
  size_t tagsOffset_ = 0;
  std::vector<RSwfTag> tags_;
  std::vector<size_t> frames_;
  std::vector<std::vector<RSwfAction>> frameActions_;
  std::vector<RSwfAction> buttonCommands_;
};

// The actions of one action list (a DoAction body, a button's condition) that the program acts
// on, in order. Function bodies are passed over: they run when called, not where they stand.
void ReadSwfActions(std::string_view code, std::vector<RSwfAction>& out);

// The largest movie the reader unpacks; a compressed header may claim up to 4 GiB.
constexpr size_t kSwfMaxSize = 256u << 20;

}  // namespace vedar
