#pragma once
// The player behind the media control and the sound window: what they ask of the media system.
// Qt Multimedia answers from a plugin beside the program (libvedar_mediaqt.so), loaded when the
// first sound or clip is played, so that a run without one never loads the media system; without
// the plugin a player stands in that reports every clip as unplayable.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

namespace vedar {

enum class TMediaStatus { NoMedia, Loading, Loaded, Stalled, Buffering, Buffered, End, Invalid };
enum class TMediaState { Stopped, Playing, Paused };
enum class TMediaError { Resource, Format, Network, AccessDenied, NoMediaSystem, Other };

class TMediaPlayer {
 public:
  virtual ~TMediaPlayer() = default;
  virtual void SetSource(const QString& file) = 0;  // a file on the disk; empty for none
  virtual bool HasSource() const = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual void SetPosition(qint64 ms) = 0;
  virtual qint64 Position() const = 0;  // milliseconds
  virtual qint64 Duration() const = 0;  // milliseconds; 0 until the media system knows it
  virtual TMediaStatus Status() const = 0;
  virtual TMediaState State() const = 0;
  // A video widget inside `parent` (which owns it) that the pictures go to from now on; null
  // where there is nothing to show them with.
  virtual QWidget* MakeVideoOutput(QWidget* parent) = 0;

  std::function<void()> OnDurationChanged;
  std::function<void(bool video)> OnHasVideoChanged;
  // What the media system found wrong, after the call that set the source had returned.
  std::function<void(TMediaError error, const QString& detail)> OnError;
};

// Loads the plugin at the first call.
std::unique_ptr<TMediaPlayer> CreateMediaPlayer();

// The plugin's one entry point.
using TCreateMediaPlayer = TMediaPlayer* (*)();
inline constexpr char kMediaEntry[] = "vedar_create_media_player";

}  // namespace vedar
