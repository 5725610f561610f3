#pragma once
// Small movies for the tests, made with the program's own writer.
#include <string>
#include <utility>
#include <vector>

#include "uSwfWriter.h"

namespace vedar::test {

struct RTestFrameCommand {
  int frame;  // 0-based
  std::string command, args;
};

// A movie of `frames` frames at `rate` frames a second: a square that moves one step a frame,
// the given fscommands in their frames' actions, `stopAt` frames that stop the movie, and a
// button whose release sends "button*pressed".
inline std::string TestMovie(int version, bool compress, int frames, double rate,
                             const std::vector<RTestFrameCommand>& commands = {},
                             const std::vector<int>& stopAt = {}) {
  TSwfWriter w(static_cast<uint8_t>(version), 200, 100, rate);
  w.Background(0xFFFFFF);
  w.Tag(32, TSwfShape().Rect(0, 0, 20, 20, 0x3366CC).Define(1));
  w.Tag(32, TSwfShape().Circle(10, 10, 10, 0xCC3333).Define(2));
  w.Tag(32, TSwfShape().Circle(10, 10, 10, 0x992222).Define(3));
  w.Button(4, 2, 3, TSwfCode().FsCommand("button", "pressed"));
  w.Place(1, 1, {});
  w.Place(2, 4, RSwfMatrix{1, 1, 0, 150, 50});
  for (int f = 0; f < frames; ++f) {
    if (f > 0) w.Move(1, RSwfMatrix{1, 1, 0, static_cast<double>(f * 2), 10});
    TSwfCode code;
    for (const auto& c : commands)
      if (c.frame == f) code.FsCommand(c.command, c.args);
    for (int s : stopAt)
      if (s == f) code.Op(0x07);
    if (code.Size() > 0) w.Actions(code);
    w.ShowFrame();
  }
  return w.Finish(compress);
}

}  // namespace vedar::test
