#pragma once
// The player behind the Flash control: what the control asks of a movie player (load, play,
// stop, go to a frame, the current and total frames, playing, loop, and the movie's commands).
// Two players answer: the web engine's (Ruffle, loaded from a plugin beside the program when a
// Flash control first has a movie to play) and the timeline core (uFlashTimeline), which runs the
// movie's frames and commands without drawing them.
#include <QtGlobal>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace vedar {

class TSwfMovie;

class TFlashPlayer {
 public:
  virtual ~TFlashPlayer() = default;
  // What the player draws into; the control keeps it over its whole area.
  virtual QWidget* Widget() = 0;
  // Takes the movie (read already) from the file (program form) and starts playing it at its
  // first frame.
  virtual void Load(const std::string& file, const TSwfMovie& movie) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;                 // the main timeline stops where it is
  virtual void GotoFrame(int frame) = 0;   // 0-based; playing or stopped as before
  virtual int CurrentFrame() const = 0;    // 0-based
  virtual int TotalFrames() const = 0;
  virtual bool Playing() const = 0;        // playing and still advancing
  virtual void SetLoop(bool loop) = 0;     // takes effect at the next load
  // False when the position of the movie cannot be known or set (ActionScript 3 movies).
  virtual bool CanSeek() const = 0;
  // A command the movie sent, as 1251 text.
  std::function<void(const std::string& command, const std::string& args)> OnCommand;
};

// The web engine's player when the plugin is there and loads, else the timeline core.
std::unique_ptr<TFlashPlayer> CreateFlashPlayer(QWidget* parent);

// Whether CreateFlashPlayer may try the web engine (on by default; tests of the engine-level
// behaviour turn it off, and so does VEDAR_FLASH=timeline in the environment).
void SetFlashWebEngineAllowed(bool allowed);

// The plugin's one entry point.
using TCreateWebFlashPlayer = TFlashPlayer* (*)(QWidget* parent);
inline constexpr char kWebFlashEntry[] = "vedar_create_web_flash_player";

// A movie's text as 1251: SWF 6 and later keep UTF-8, older movies the system's code page.
std::string SwfTextTo1251(const std::string& text, int version);

}  // namespace vedar
