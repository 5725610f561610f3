// The Flash benchmark's program: a window with a Flash control, as the program builds one, loads a
// movie and ends at the movie's first frame, so that a script can time it from exec against a
// browser with the same player and movie (bench/flashframe.sh).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "skFlash.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uSwfMovie.h"
#include "uSwfPatch.h"
#include "uUtils.h"

namespace {

const char kUsage[] =
    "usage: bench_flash_frame [--movie FILE] [--patched OUT]\n"
    "Shows a window with a Flash control, loads the movie (flash/experiment.swf beside the program\n"
    "unless FILE is given) and prints \"first frame\" and the milliseconds since the application\n"
    "started when the movie reports its first frame, then ends (exit 1 after 60 s without one).\n"
    "--patched OUT writes the movie as the player is served it to OUT instead, and ends.\n";

int WritePatched(const QString& movieFile, const QString& out) {
  QFile in(movieFile);
  vedar::TSwfMovie movie;
  if (!in.open(QIODevice::ReadOnly) || !movie.Read(in.readAll().toStdString())) {
    std::fprintf(stderr, "bench_flash_frame: cannot read the movie %s\n", qPrintable(movieFile));
    return 1;
  }
  const vedar::RSwfPatched patched = vedar::PatchSwf(movie, {-1, true});
  QFile file(out);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(patched.bytes.data(), static_cast<qint64>(patched.bytes.size())) != static_cast<qint64>(patched.bytes.size())) {
    std::fprintf(stderr, "bench_flash_frame: cannot write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QString movieFile, patchedOut;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if ((a == "--movie" || a == "--patched") && i + 1 < argc) {
      (a == "--movie" ? movieFile : patchedOut) = QString::fromLocal8Bit(argv[++i]);
      continue;
    }
    std::fprintf(stderr, "bench_flash_frame: unknown option %s\n%s", a.c_str(), kUsage);
    return 2;
  }
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  if (movieFile.isEmpty()) movieFile = QCoreApplication::applicationDirPath() + QStringLiteral("/flash/experiment.swf");
  if (!patchedOut.isEmpty()) return WritePatched(movieFile, patchedOut);
  vedar::SetMessageHandler(vedar::PrintMessageToStderr);

  QWidget window;
  window.resize(800, 600);
  auto* flash = new vedar::TSkFlash(&window);
  flash->setGeometry(window.rect());
  window.show();
  // As a click does: the movie is asked for once the window is up.
  QTimer::singleShot(0, &window, [&] {
    flash->LoadMovie(vedar::ProgramName(movieFile));
    QObject* player = flash->Player() ? flash->Player()->Widget() : nullptr;
    if (!player || !QObject::connect(player, SIGNAL(FrameReported(int)), &app, SLOT(quit()))) {
      std::fputs("bench_flash_frame: the web engine's player did not load\n", stderr);
      QCoreApplication::exit(1);
    }
  });
  QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(1); });
  const int rc = QApplication::exec();
  if (rc == 0) std::printf("first frame %lld\n", static_cast<long long>(clock.elapsed()));
  std::fflush(stdout);
  // Straight out: the web engine's shutdown is no part of the measure.
  std::_Exit(rc);
}
