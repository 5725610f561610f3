#pragma once
// The web engine's Flash player: Ruffle in a QWebEngineView. The page, Ruffle's files and the
// movie are served by the program's own URL scheme (no network, no server); the web channel
// carries the page's reports (frames, the movie's commands, metadata) to the program, which
// drives the page with small scripts. The movie is patched before it is served (uSwfPatch), so
// that it reports its frames and offers go-to, stop and play.
#include <QElapsedTimer>
#include <QObject>
#include <QWidget>
#include <string>

#include "uFlashPlayer.h"

class QWebEngineView;
class QWebChannel;

namespace vedar {

class TFlashWebPlayer;

// Before the first web engine object: the program's URL scheme, and no sandbox under root.
void PrepareWebEngine();
// Ruffle's files are beside the program (the build puts them there).
bool RuffleInstalled();

// What the page may call; nothing else of the program is visible to it.
class TFlashBridge : public QObject {
  Q_OBJECT
 public:
  explicit TFlashBridge(TFlashWebPlayer* player) : player_(player) {}
 public slots:
  void ready();
  void frame(int generation, int frame);
  void command(int generation, const QString& command, const QString& args);
  void metadata(int generation, int frames, double rate, int version, bool as3);
  void failed(int generation, const QString& reason);

 private:
  TFlashWebPlayer* player_;
};

class TFlashWebPlayer : public QWidget, public TFlashPlayer {
  Q_OBJECT
 public:
  explicit TFlashWebPlayer(QWidget* parent = nullptr);
  ~TFlashWebPlayer() override;

  QWidget* Widget() override { return this; }
  void Load(const std::string& file, const TSwfMovie& movie) override;
  void Play() override;
  void Stop() override;
  void GotoFrame(int frame) override;
  int CurrentFrame() const override { return frame_; }
  int TotalFrames() const override { return total_; }
  bool Playing() const override;
  void SetLoop(bool loop) override { loop_ = loop; }
  bool CanSeek() const override { return !as3_ && total_ > 0; }

  // The page has come up with Ruffle's script.
  bool PageReady() const { return ready_; }
  QWebEngineView* View() const { return view_; }
  // Frames the page reported for the movie loaded last (every report, none dropped).
  int FrameReports() const { return reports_; }

 signals:
  void Ready();
  void FrameReported(int frame);  // 0-based
  void LoadFailed(const QString& reason);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TFlashBridge;
  void Serve(int startFrame, bool playing);
  void Run(const QString& script);
  QString Callback(const char* name, int frame = -1) const;
  void OnReady();
  void OnFrame(int generation, int frame);
  void OnMovieCommand(int generation, const QString& command, const QString& args);

  QWebEngineView* view_;
  QWebChannel* channel_;
  TFlashBridge bridge_;
  std::string original_;  // the movie as read (uncompressed)
  int generation_ = 0;
  int version_ = 0;
  int total_ = 0;
  int frame_ = 0;
  int reports_ = 0;
  double rate_ = 12;
  bool as3_ = false;
  bool callbacks_ = false;       // the movie offers them (SWF 8 and later)
  bool callbacksReady_ = false;  // and its first frame has reported
  int pendingGoto_ = -1;         // waits for the first frame report
  bool running_ = false;         // the program wants it to play
  bool pausedPlayer_ = false;    // Ruffle itself is paused
  bool loop_ = false;
  bool ready_ = false;
  bool pendingLoad_ = false;
  QElapsedTimer lastAdvance_;    // since the last frame report or play
};

}  // namespace vedar
