// The picture control and the image strip: fitting a 4000 × 3000 JPEG into an 800 × 600 parent
// (decode and resample, as on load and on a resize), and an image strip of 100 and of 400
// thumbnails kept in an archive (its page built, laid out and painted, and one move). The
// pictures are drawn in a temporary folder when the program starts. Peak memory is the resident
// set's high-water mark over the benchmark's run, reset before it.
#include "benchMain.h"

#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "gPack.h"
#include "gPackUtils.h"
#include "gPackWriter.h"
#include "skImage.h"
#include "skListImg.h"
#include "uJpeg.h"
#include "uOsPath.h"
#include "uText.h"

namespace {

// Kilobytes of a line of /proc/self/status ("VmHWM", "VmRSS"); 0 where there is none.
double StatusKiB(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').first().toDouble();
  return 0;
}

// Resets the high-water mark when made, gives the peak over what was resident then.
class PeakMemory {
 public:
  PeakMemory() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
    base_ = StatusKiB("VmRSS");
  }
  void Report(benchmark::State& state) const {
    state.counters["peak_MiB"] = StatusKiB("VmHWM") / 1024;
    state.counters["added_MiB"] = (StatusKiB("VmHWM") - base_) / 1024;
  }

 private:
  double base_;
};

// Something a photograph's size with detail everywhere, so that the JPEG is not trivially small.
QImage Drawing(int w, int h, int seed) {
  QImage image(w, h, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, w, h);
  sky.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, 250));
  sky.setColorAt(1, QColor::fromHsv((seed * 37 + 180) % 360, 200, 90));
  p.fillRect(image.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 60; ++i) {
    p.setPen(QPen(QColor::fromHsv((seed * 11 + i * 23) % 360, 220, 220), 1 + w / 400));
    p.setBrush(QColor::fromHsv((seed * 5 + i * 41) % 360, 160, 200, 120));
    const int x = (i * 7919 + seed * 131) % w, y = (i * 104729 + seed * 17) % h;
    p.drawEllipse(QPoint(x, y), w / 12, h / 10);
    p.drawLine(0, (y * 3) % h, w, (x * 5) % h);
  }
  p.setFont(QFont(QStringLiteral("Sans"), h / 8));
  p.drawText(image.rect(), Qt::AlignCenter, QString::number(seed));
  return image;
}

bool WriteFile(const QString& path, const std::string& bytes) {
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) &&
         f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) && f.commit();
}

// The large photograph on disk, made once for the whole program.
class Photo {
 public:
  static const Photo& Get() {
    static const Photo photo;
    return photo;
  }
  const std::string& Name() const { return name_; }

 private:
  Photo() {
    const QString path = dir_.filePath(QStringLiteral("photo.jpg"));
    if (!WriteFile(path, vedar::EncodeJpeg(Drawing(4000, 3000, 1), 90))) std::abort();
    name_ = vedar::ProgramName(path);
  }
  QTemporaryDir dir_;
  std::string name_;
};

// The archive of the strip file and its thumbnails of 96 × 72 (as the demo's), open while it
// lives.
class StripArchive {
 public:
  explicit StripArchive(int thumbnails) {
    QSaveFile f(dir_.filePath(QStringLiteral("interface.dat")));
    f.open(QIODevice::WriteOnly);
    vedar::TPackWriter writer(f);
    std::string strip;
    for (int i = 0; i < thumbnails; ++i) {
      const std::string n = std::to_string(i);
      writer.Add("thumbs\\" + n + ".jpg", vedar::EncodeJpeg(Drawing(96, 72, i), 90), false);
      strip += "thumbs\\" + n + ".jpg=pictures\\" + n + ".jpg;" + vedar::T1251("Рисунок ") + n + "\r\n";
    }
    writer.Add("strip.txt", strip, false);
    writer.Finish();
    if (!f.commit()) std::abort();
    vedar::OpenPack(vedar::ProgramName(dir_.filePath(QStringLiteral("interface.dat"))));
  }
  ~StripArchive() { vedar::ClosePack(); }

 private:
  QTemporaryDir dir_;
};

// Where the control fits into the parent: the picture control's parent in a window.
struct FitPlace {
  QWidget parent;
  vedar::TSkImage* image = new vedar::TSkImage(&parent);
  FitPlace() {
    parent.resize(800, 600);
    image->SetScale(true);
    parent.show();  // a hidden control is not refitted
  }
};

void BM_DecodeJpeg4000x3000(benchmark::State& state) {
  const std::string& name = Photo::Get().Name();
  const PeakMemory peak;
  for (auto _ : state) benchmark::DoNotOptimize(vedar::LoadBitmapFile(name)->width());
  peak.Report(state);
}
BENCHMARK(BM_DecodeJpeg4000x3000)->Unit(benchmark::kMillisecond);

// Load with scaling on: the file read, decoded and resampled into the parent.
void BM_LoadAndFit4000x3000(benchmark::State& state) {
  const std::string& name = Photo::Get().Name();
  FitPlace place;
  const PeakMemory peak;
  for (auto _ : state) {
    place.image->FileName.clear();  // Load reads only a new name
    place.image->Load(name);
    benchmark::DoNotOptimize(place.image->Picture().width());
  }
  if (place.image->Picture().size() != QSize(798, 598)) state.SkipWithError("not fitted");
  peak.Report(state);
}
BENCHMARK(BM_LoadAndFit4000x3000)->Unit(benchmark::kMillisecond);

// One step of resizing the window: the parent changes size and the control fits the picture anew.
void BM_RefitOnResize4000x3000(benchmark::State& state) {
  FitPlace place;
  place.image->Load(Photo::Get().Name());
  bool small = false;
  const PeakMemory peak;
  for (auto _ : state) {
    small = !small;
    place.parent.resize(small ? QSize(700, 520) : QSize(800, 600));
    benchmark::DoNotOptimize(place.image->Picture().width());
  }
  peak.Report(state);
}
BENCHMARK(BM_RefitOnResize4000x3000)->Unit(benchmark::kMillisecond);

// The strip's load key: the file read, its page built and laid out with every thumbnail, and the
// strip painted once. 100 thumbnails, and 400 to show how it grows.
void BM_LoadStrip(benchmark::State& state) {
  const int thumbnails = static_cast<int>(state.range(0));
  StripArchive archive(thumbnails);
  vedar::TListImg strip;
  strip.resize(900, 120);
  QImage screen(900, 120, QImage::Format_RGB32);
  const PeakMemory peak;
  for (auto _ : state) {
    strip.Load("strip.txt");
    strip.render(&screen);
  }
  if (static_cast<int>(strip.Items().size()) != thumbnails) state.SkipWithError("strip not loaded");
  peak.Report(state);
  state.SetItemsProcessed(state.iterations() * thumbnails);
}
BENCHMARK(BM_LoadStrip)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// One move of the strip as the arrow link makes it (the Right key and the bound buttons move
// the same way), back and forth along the strip, and the strip painted.
void BM_MoveStrip(benchmark::State& state) {
  const int thumbnails = static_cast<int>(state.range(0));
  StripArchive archive(thumbnails);
  vedar::TListImg strip;
  strip.resize(900, 120);
  strip.Load("strip.txt");
  QImage screen(900, 120, QImage::Format_RGB32);
  int step = 1;
  const PeakMemory peak;
  for (auto _ : state) {
    if (strip.CurrentIndex() + step < 0 || strip.CurrentIndex() + step >= thumbnails) step = -step;
    strip.Command(step > 0 ? "next" : "prev");
    strip.render(&screen);
  }
  peak.Report(state);
}
BENCHMARK(BM_MoveStrip)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
