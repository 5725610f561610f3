#pragma once
// Rewrites a movie before the web player gets it, so that it reports what the player itself does
// not: every frame of the main timeline announces its number through an fscommand of ours, SWF 8
// and later movies offer go-to, stop and play to the page through ExternalInterface, the last
// frame stops the movie unless the load parameter "vedar_loop" is "1", and a movie can be made to
// start at a frame of our choice (the go-to of movies without ExternalInterface). ActionScript 3
// movies are served as they are: their AS1/2 actions would never run.
#include <string>

#include "uSwfMovie.h"

namespace vedar {

// The program's own fscommands and callbacks; a movie's commands never start with "vedar:".
inline constexpr char kSwfFrameCommand[] = "vedar:frame";
inline constexpr char kSwfLoopParameter[] = "vedar_loop";
inline constexpr char kSwfGotoStop[] = "vedarGotoStop";
inline constexpr char kSwfGotoPlay[] = "vedarGotoPlay";
inline constexpr char kSwfStop[] = "vedarStop";
inline constexpr char kSwfPlay[] = "vedarPlay";

struct RSwfPatch {
  int startFrame = -1;      // 0-based; -1 starts where the movie starts
  bool startPlaying = true;  // after going to startFrame
};

// What a patched movie offers.
struct RSwfPatched {
  std::string bytes;         // an uncompressed movie ("FWS")
  bool frameReports = false;
  bool callbacks = false;    // SWF 8 and later
  bool loopCheck = false;    // SWF 4 and later
};

RSwfPatched PatchSwf(const TSwfMovie& movie, const RSwfPatch& patch = {});

}  // namespace vedar
