#include "uFlashWeb.h"

#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QOpenGLContext>
#include <QJsonDocument>
#include <QResizeEvent>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "uSwfMovie.h"
#include "uSwfPatch.h"
#include "uSwfWriter.h"
#include "uText.h"

// Qt's own setter of the shared context (exported by Qt GUI, declared only in its private headers).
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace vedar {
namespace {

constexpr char kScheme[] = "vedar-flash";

// Windows-1252's characters 0x80-0x9F; the rest of the code page is Latin-1.
constexpr char16_t k1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Text of an SWF 5 or older movie, which the player decoded as Windows-1252: the bytes again.
std::string BytesOf1252(const QString& s) {
  std::string out;
  out.reserve(static_cast<size_t>(s.size()));
  for (QChar qc : s) {
    const char16_t c = qc.unicode();
    char byte = '?';
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      byte = static_cast<char>(c);
    } else if (c >= 0x80 && c <= 0x9F) {
      byte = static_cast<char>(c);  // unassigned in 1252: passed through as the byte
    } else {
      for (int i = 0; i < 32; ++i)
        if (k1252[i] == c) byte = static_cast<char>(0x80 + i);
    }
    out += byte;
  }
  return out;
}

// Serves the page, the web channel's script, Ruffle's files and the movies published in memory.
class TFlashScheme : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  QHash<QString, QByteArray> movies;

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QString path = job->requestUrl().path();
    QByteArray bytes, type;
    if (path == QLatin1String("/player.html")) {
      bytes = Resource(QStringLiteral(":/vedar/flash/player.html"));
      type = "text/html";
    } else if (path == QLatin1String("/qwebchannel.js")) {
      bytes = Resource(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
      type = "text/javascript";
    } else if (path.startsWith(QLatin1String("/movie/")) && movies.contains(path)) {
      bytes = movies.value(path);
      type = "application/x-shockwave-flash";
    } else if (path.startsWith(QLatin1String("/ruffle/")) && !path.contains(QLatin1String(".."))) {
      bytes = Resource(RuffleDir() + path.mid(7));
      type = path.endsWith(QLatin1String(".wasm")) ? "application/wasm" : "text/javascript";
    }
    if (bytes.isNull()) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    auto* buffer = new QBuffer;
    buffer->setData(bytes);
    connect(job, &QObject::destroyed, buffer, &QObject::deleteLater);
    job->reply(type, buffer);
  }

  static QString RuffleDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/ruffle"); }

 private:
  static QByteArray Resource(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
};

struct TWebShared {
  QWebEngineProfile* profile = nullptr;
  TFlashScheme* scheme = nullptr;
};

// One profile for every Flash control of the run, kept in memory only (nothing is written to the
// user's folders), and gone with the application.
TWebShared& Shared() {
  static TWebShared shared;
  if (!shared.profile) {
    shared.profile = new QWebEngineProfile(qApp);
    shared.profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    shared.scheme = new TFlashScheme(shared.profile);
    shared.profile->installUrlSchemeHandler(kScheme, shared.scheme);
  }
  return shared;
}

int nextPlayer = 0;

// The page's console is Ruffle's chatter, nothing a person should see.
class TQuietPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

}  // namespace

// Before any web engine object: the scheme, and the sandbox that Chromium refuses to start
// under the root account (CI runs as root).
void PrepareWebEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  QWebEngineUrlScheme scheme(kScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed |
                  QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
  // The web engine composes with OpenGL contexts shared with the application's. A program that
  // shares them from its start pays for a context on every run; the plugin, which comes later,
  // makes the shared context itself, as the application would have, and where there is no OpenGL
  // the web engine composes in software (Ruffle draws on its canvas either way).
  if (!QOpenGLContext::globalShareContext()) {
    auto* context = new QOpenGLContext(qApp);
    if (context->create()) {
      qt_gl_set_global_share_context(context);
    } else {
      delete context;
      if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    }
  }
  if (geteuid() == 0) {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--no-sandbox")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --no-sandbox");
  }
}

bool RuffleInstalled() { return QFile::exists(TFlashScheme::RuffleDir() + QStringLiteral("/ruffle.js")); }

// ---------------------------------------------------------------- bridge

void TFlashBridge::ready() { player_->OnReady(); }
void TFlashBridge::frame(int generation, int frame) { player_->OnFrame(generation, frame); }
void TFlashBridge::command(int generation, const QString& command, const QString& args) {
  player_->OnMovieCommand(generation, command, args);
}
void TFlashBridge::metadata(int generation, int frames, double rate, int /*version*/, bool as3) {
  if (generation != player_->generation_ || generation == 0) return;
  // Ruffle's own view of the movie, where it knows better (ActionScript 3).
  if (as3) player_->as3_ = true;
  if (frames > 0) player_->total_ = frames;
  if (rate > 0) player_->rate_ = rate;
}
void TFlashBridge::failed(int generation, const QString& reason) {
  if (generation == player_->generation_) emit player_->LoadFailed(reason);
}

// ---------------------------------------------------------------- player

TFlashWebPlayer::TFlashWebPlayer(QWidget* parent) : QWidget(parent), bridge_(this) {
  ++nextPlayer;
  setObjectName(QStringLiteral("flash_web_%1").arg(nextPlayer));
  view_ = new QWebEngineView(this);
  auto* page = new TQuietPage(Shared().profile, view_);
  // A movie's sound plays without a click first, as it did in the classic player.
  page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  view_->setPage(page);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  channel_ = new QWebChannel(this);
  channel_->registerObject(QStringLiteral("host"), &bridge_);
  page->setWebChannel(channel_);
  lastAdvance_.start();
  page->load(QUrl(QStringLiteral("%1://app/player.html").arg(kScheme)));
}

TFlashWebPlayer::~TFlashWebPlayer() {
  Shared().scheme->movies.remove(QStringLiteral("/movie/%1.swf").arg(objectName()));
  delete view_;
}

void TFlashWebPlayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
}

void TFlashWebPlayer::OnReady() {
  ready_ = true;
  view_->setGeometry(rect());
  // No warm-up movie: the player is made for a movie, which is the first thing Ruffle compiles for.
  if (pendingLoad_) {
    pendingLoad_ = false;
    Serve(-1, true);
  }
  emit Ready();
}

void TFlashWebPlayer::Load(const std::string& /*file*/, const TSwfMovie& movie) {
  original_ = movie.Data();
  version_ = movie.Version();
  total_ = movie.TotalFrames();
  rate_ = movie.FrameRate();
  as3_ = movie.ActionScript3();
  callbacks_ = version_ >= 8 && !as3_;
  frame_ = 0;
  running_ = true;
  pausedPlayer_ = false;
  if (ready_)
    Serve(-1, true);
  else
    pendingLoad_ = true;
}

// Publishes the movie patched for this load and has the page load it.
void TFlashWebPlayer::Serve(int startFrame, bool playing) {
  TSwfMovie movie;
  if (!movie.Read(original_)) return;
  const RSwfPatched patched = PatchSwf(movie, {startFrame, playing});
  ++generation_;
  callbacksReady_ = false;
  pendingGoto_ = -1;
  reports_ = 0;
  lastAdvance_.restart();
  const QString path = QStringLiteral("/movie/%1.swf").arg(objectName());
  Shared().scheme->movies.insert(path, QByteArray(patched.bytes.data(), static_cast<qsizetype>(patched.bytes.size())));
  // A query that changes with every load, so that no cache gives back the movie before.
  Run(QStringLiteral("vedar.load('%1?%2', %2, %3, %4)")
          .arg(path.mid(1))
          .arg(generation_)
          .arg(loop_ ? QStringLiteral("true") : QStringLiteral("false"))
          .arg(patched.callbacks ? QStringLiteral("true") : QStringLiteral("false")));
}

void TFlashWebPlayer::Run(const QString& script) {
  if (ready_) view_->page()->runJavaScript(script);
}

QString TFlashWebPlayer::Callback(const char* name, int frame) const {
  return frame < 0 ? QStringLiteral("vedar.call('%1')").arg(QLatin1String(name))
                   : QStringLiteral("vedar.call('%1', %2)").arg(QLatin1String(name)).arg(frame);
}

void TFlashWebPlayer::OnFrame(int generation, int frame) {
  if (generation != generation_ || generation == 0) return;
  frame_ = std::clamp(frame - 1, 0, std::max(0, total_ - 1));
  ++reports_;
  lastAdvance_.restart();
  if (!callbacksReady_ && callbacks_) {
    callbacksReady_ = true;
    if (pendingGoto_ >= 0) {
      const int target = pendingGoto_;
      pendingGoto_ = -1;
      GotoFrame(target);
      if (!running_) Run(Callback(kSwfStop));
    } else if (!running_) {
      Run(Callback(kSwfStop));
    }
  }
  emit FrameReported(frame_);
}

void TFlashWebPlayer::OnMovieCommand(int generation, const QString& command, const QString& args) {
  if (generation != generation_ || generation == 0 || !OnCommand) return;
  if (version_ <= 5)
    OnCommand(BytesOf1252(command), BytesOf1252(args));
  else
    OnCommand(FromQString(command), FromQString(args));
}

void TFlashWebPlayer::Play() {
  if (generation_ == 0 && !pendingLoad_) return;
  const bool advancing = Playing();
  running_ = true;
  if (pausedPlayer_) {
    pausedPlayer_ = false;
    Run(QStringLiteral("vedar.play()"));
  }
  if (callbacksReady_) {
    Run(Callback(kSwfPlay));
  } else if (!callbacks_ && !advancing && reports_ > 0 && !as3_) {
    Serve(frame_, true);  // a movie that stopped itself, without a way to tell it to go on
  } else if (as3_) {
    Run(QStringLiteral("vedar.play()"));
  }
  lastAdvance_.restart();
}

void TFlashWebPlayer::Stop() {
  running_ = false;
  if (callbacksReady_) {
    Run(Callback(kSwfStop));
  } else if (!callbacks_ || as3_) {
    pausedPlayer_ = true;
    Run(QStringLiteral("vedar.pause()"));
  }
  // SWF 8 and later before its first frame: stopped when that frame reports.
}

void TFlashWebPlayer::GotoFrame(int frame) {
  if (as3_ || total_ == 0) return;
  frame = std::clamp(frame, 0, total_ - 1);
  frame_ = frame;
  if (callbacksReady_) {
    Run(Callback(running_ ? kSwfGotoPlay : kSwfGotoStop, frame + 1));
  } else if (callbacks_) {
    // A fresh load is at its first frame already; any other frame waits for the callbacks.
    if (reports_ > 0 || frame > 0) pendingGoto_ = frame;
  } else if (reports_ > 0 || frame > 0) {
    Serve(frame, running_);  // no ExternalInterface before SWF 8: load again at that frame
  }
}

bool TFlashWebPlayer::Playing() const {
  if (!running_ || generation_ == 0) return false;
  if (as3_) return true;  // no frame reports: the player's own word
  // Playing means the frames still advance: a movie that stopped itself sends no more reports.
  const double period = 1000.0 / std::max(1.0, rate_);
  return lastAdvance_.elapsed() < std::max<qint64>(400, static_cast<qint64>(3 * period));
}

}  // namespace vedar
