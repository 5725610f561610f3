/*
 * Rewrites an ActionScript 1/2 movie frame by frame. The header up to the tags is copied, then
 * each frame of the main timeline gets a DoAction of our own ahead of the frame's tags, and the
 * frame's tags follow unchanged up to and including its ShowFrame. TSwfCode builds the inserted
 * action bodies and AppendTag frames them. Frame boundaries come from FrameEnds(), which index
 * into Tags(). The file length is rewritten last, once the output's size is known.
 */
#include "uSwfPatch.h"

#include "uSwfWriter.h"

namespace vedar {
namespace {

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

void AppendTag(std::string& out, uint16_t code, const std::string& body) {
  // Always the long header: 0x3F in the low six bits means a 32-bit length follows, written here
  // as two 16-bit halves, low half first.
  Put16(out, static_cast<uint32_t>(code) << 6 | 0x3F);
  Put16(out, static_cast<uint32_t>(body.size() & 0xFFFF));
  Put16(out, static_cast<uint32_t>(body.size() >> 16));
  out += body;
}

// flash.external.ExternalInterface.addCallback(name, null, function(f) { _root.method(f); })
void AddCallback(TSwfCode& code, const char* name, const char* method, bool withFrame) {
  TSwfCode body;
  if (withFrame) body.GetVariable("f");
  // For withFrame the stack holds f, the count 1, _root and the method name when CallMethod runs;
  // Pop drops the method's return value so the function leaves nothing behind.
  body.CallMethod(withFrame ? 1 : 0, "_root", method).Op(kActPop);
  // Arguments go last first (the function, then null, then the name), so the call made is
  // addCallback(name, null, function).
  code.Function(withFrame ? std::vector<std::string>{"f"} : std::vector<std::string>{}, body)
      .PushNull()
      .PushString(name)
      .CallMethod(3, "flash.external.ExternalInterface", "addCallback")
      .Op(kActPop);
}

}  // namespace

RSwfPatched PatchSwf(const TSwfMovie& movie, const RSwfPatch& patch) {
  RSwfPatched result;
  const std::string& d = movie.Data();
  const auto& tags = movie.Tags();
  const auto& frames = movie.FrameEnds();
  // With nothing to hang actions on, the original bytes come back with every flag false.
  if (movie.ActionScript3() || frames.empty()) {
    result.bytes = d;
    return result;
  }
  result.frameReports = true;
  result.callbacks = movie.Version() >= 8;
  result.loopCheck = movie.Version() >= 4;

  // The header up to the tags, with its signature and old length; both are overwritten at the end.
  std::string out = d.substr(0, movie.TagsOffset());
  size_t tag = 0;
  for (size_t frame = 0; frame < frames.size(); ++frame) {
    // The frame's first tags that must stay first in the movie.
    if (frame == 0)
      while (tag < frames[0] && (tags[tag].code == kSwfFileAttributes || tags[tag].code == 77 ||
                                 tags[tag].code == kSwfSetBackgroundColor)) {
        // The whole record, from its header to the end of its body.
        out.append(d, tags[tag].start, tags[tag].body + tags[tag].length - tags[tag].start);
        ++tag;
      }
    // Ours run before the frame's own actions: a movie that loops or stops by itself in its
    // last frame still does so after our check.
    TSwfCode first;
    // Frames are reported 1-based: the third shown frame (index 2) sends vedar:frame with args
    // "3".
    first.FsCommand(kSwfFrameCommand, std::to_string(frame + 1));
    if (frame == 0 && result.callbacks) {
      AddCallback(first, kSwfGotoStop, "gotoAndStop", true);
      AddCallback(first, kSwfGotoPlay, "gotoAndPlay", true);
      AddCallback(first, kSwfStop, "stop", false);
      AddCallback(first, kSwfPlay, "play", false);
    }
    // Compares vedar_loop with "1"; when they are equal, If(1) jumps over the one-byte Stop, so
    // only a loop value of "1" lets the movie run on past its last frame.
    if (frame + 1 == frames.size() && result.loopCheck)
      first.GetVariable(kSwfLoopParameter).PushString("1").Op(kActEquals).If(1).Op(kActStop);
    AppendTag(out, kSwfDoAction, first.Closed());
    // The frame's own tags, up to but not including its ShowFrame at frames[frame].
    for (; tag < frames[frame]; ++tag)
      out.append(d, tags[tag].start, tags[tag].body + tags[tag].length - tags[tag].start);
    // The start frame is taken after the first frame's own actions, which may stop the movie.
    if (frame == 0 && patch.startFrame >= 0) {
      TSwfCode go;
      go.GotoFrame(patch.startFrame).Op(patch.startPlaying ? kActPlay : kActStop);
      AppendTag(out, kSwfDoAction, go.Closed());
    }
    out.append(d, tags[tag].start, tags[tag].body + tags[tag].length - tags[tag].start);  // ShowFrame
    ++tag;
  }
  // The tags after the last ShowFrame are copied as they are.
  for (; tag < tags.size(); ++tag) out.append(d, tags[tag].start, tags[tag].body + tags[tag].length - tags[tag].start);
  // A movie without a closing End tag gets one: a zero 16-bit header is code 0 with length 0.
  if (tags.back().code != kSwfEnd) Put16(out, 0);
  out[0] = 'F';
  const size_t size = out.size();
  // The length in bytes 4 to 7, little-endian, now counts the inserted tags; 70000 bytes gives
  // 0x70 0x11 0x01 0x00.
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  result.bytes = std::move(out);
  return result;
}

}  // namespace vedar
