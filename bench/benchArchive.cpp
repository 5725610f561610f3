// Archive lookup, extraction and INI parsing on archives of realistic shape.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gPack.h"
#include "gPackWriter.h"
#include "uIniFiles.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uText.h"

namespace {

// The small archive holds 20,000 entries of 1 to 4 KiB. The large one holds 200 entries of
// 1,048,576 bytes each.
constexpr int kSmallCount = 20000;
constexpr int kLargeCount = 200;
constexpr size_t kLargeSize = size_t{1} << 20;
// Indices wrap with n & (kPicks - 1). With 4096 the mask is 4095, so n = 4097 reads picks[1]. A
// size that is not a power of two would make the mask skip entries.
constexpr size_t kPicks = 4096;  // power of two: cheap wrap-around in the loops

// Spreads pages over 100 section folders using i % 100. For example, i = 12345 gives
// "pages\sect45\page12345.htm".
std::string SmallName(int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "pages\\sect%02d\\page%05d.htm", i % 100, i);
  return buf;
}

// For example, i = 7 gives "media\clip007.bin".
std::string LargeName(int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "media\\clip%03d.bin", i);
  return buf;
}

// Text-like filler so entries look like pages, not zeros.
std::string Filler(std::mt19937& rng, size_t size) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz <>/=\"\r\n0123456789";
  // sizeof counts the terminating NUL, so the upper bound is sizeof - 2. That keeps the NUL out of
  // the filler.
  std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
  // The string is sized first and overwritten in place, so the result is exactly size bytes.
  std::string s(size, ' ');
  for (char& c : s) c = kChars[pick(rng)];
  return s;
}

// Built once per process; the folder goes away at exit.
struct Archives {
  QTemporaryDir dir;
  std::string small;  // program-form names
  std::string large;
  // The total entry bytes of the large archive, reported as bytes processed by
  // BM_ReadLargeArchive.
  int64_t largeBytes = 0;
  std::vector<int> picks;  // random entry numbers, the same for every benchmark

  using TWriter = vedar::TPackWriter;

  // The fixed seed makes both archives and the picks the same on every run. The order of the draws
  // matters: small-entry sizes and filler come first, then the shared block, then the picks.
  // Reordering them changes the data.
  Archives() {
    if (!dir.isValid()) std::abort();
    std::mt19937 rng(12345);
    // Each small entry's content starts with its own name, followed by 1,024 to 4,096 filler
    // bytes. Every seventh entry (i % 7 == 0) passes true as Add's third argument.
    small = Write("small.dat", kSmallCount, [&](TWriter& w, int i) {
      std::uniform_int_distribution<size_t> size(1024, 4096);
      w.Add(SmallName(i), SmallName(i) + Filler(rng, size(rng)), i % 7 == 0);
    });
    // All 200 large entries share one block of filler. Every fourth entry passes true as the third
    // argument.
    const std::string block = Filler(rng, kLargeSize);
    large = Write("large.dat", kLargeCount, [&](TWriter& w, int i) {
      w.Add(LargeName(i), block, i % 4 == 0);
    });
    // The product is computed in 64 bits: 200 * 1,048,576 = 209,715,200.
    largeBytes = int64_t{kLargeCount} * static_cast<int64_t>(kLargeSize);
    std::uniform_int_distribution<int> entry(0, kSmallCount - 1);
    // 4,096 entry numbers drawn from 0 to 19,999. Repeats are possible.
    for (size_t i = 0; i < kPicks; ++i) picks.push_back(entry(rng));
  }

  template <class AddOne>
  std::string Write(const char* file, int count, AddOne addOne) {
    // The archive only appears under its name when commit succeeds. Finish must run before commit.
    // Any failure aborts the process, because a partial archive would make every timing
    // meaningless.
    const QString path = dir.filePath(file);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) std::abort();
    TWriter writer(out);
    for (int i = 0; i < count; ++i) addOne(writer, i);
    writer.Finish();
    if (!out.commit()) std::abort();
    // Returns the path in the form ProgramName gives, which is what Use compares against
    // DatPack.FileName.
    return vedar::ProgramName(path);
  }
};

// The function-local static is built on the first call only. main calls it before any benchmark
// runs, so building the archives is never timed.
Archives& Data() {
  static Archives archives;
  return archives;
}

// The archive is process-wide state: each benchmark opens the one it needs.
void Use(const std::string& path, benchmark::State& state) {
  // Reopens only when a different archive is current. Consecutive benchmarks on the same archive
  // therefore skip the open cost, and a failed open skips the benchmark.
  if (vedar::DatPack.FileName != path && !vedar::OpenPack(path))
    state.SkipWithError("cannot open the archive");
}

// Does not go through Use: every iteration reopens the archive, so the whole open is timed.
void BM_OpenPack(benchmark::State& state) {
  const std::string& path = Data().small;
  for (auto _ : state) {
    if (!vedar::OpenPack(path)) state.SkipWithError("cannot open the archive");
    benchmark::DoNotOptimize(vedar::DatPack.Count);
  }
  state.counters["entries"] = vedar::DatPack.Count;
}
BENCHMARK(BM_OpenPack)->Unit(benchmark::kMillisecond);

void BM_FindInPackExisting(benchmark::State& state) {
  Use(Data().small, state);
  std::vector<std::string> names;
  // Names are built before the loop, so only FindInPack is timed.
  for (int i : Data().picks) names.push_back(SmallName(i));
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vedar::FindInPack(names[n++ & (kPicks - 1)]));
}
BENCHMARK(BM_FindInPackExisting);

void BM_FindInPackMissing(benchmark::State& state) {
  Use(Data().small, state);
  std::vector<std::string> names;
  // The trailing "x" makes each name absent, for example "pages\sect12\page00012.htmx".
  for (int i : Data().picks) names.push_back(SmallName(i) + "x");
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vedar::FindInPack(names[n++ & (kPicks - 1)]));
}
BENCHMARK(BM_FindInPackMissing);

void BM_ExtractFromPack(benchmark::State& state) {
  Use(Data().small, state);
  std::vector<int> indices;
  // Entry indices are resolved before the loop, so only extraction is timed. dest is reused, and
  // its size after each extraction adds to the byte count.
  for (int i : Data().picks) indices.push_back(vedar::FindInPack(SmallName(i)));
  vedar::TMemoryStream dest;
  size_t n = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    vedar::ExtractFromPack(dest, indices[n++ & (kPicks - 1)]);
    bytes += dest.Size();
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ExtractFromPack);

// The whole lookup a page load goes through: name mapping, index, read, descramble.
void BM_TPackExisting(benchmark::State& state) {
  Use(Data().small, state);
  std::vector<std::string> names;
  for (int i : Data().picks) names.push_back(SmallName(i));
  size_t n = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    // Each iteration builds and destroys a TPack, so the full lookup and read fall inside the
    // timing.
    const vedar::TPack pack(names[n++ & (kPicks - 1)]);
    bytes += pack.Size();
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_TPackExisting);

// A miss also probes the disk twice and raises a message.
void BM_TPackMissing(benchmark::State& state) {
  Use(Data().small, state);
  std::vector<std::string> names;
  for (int i : Data().picks) names.push_back(SmallName(i) + "x");
  size_t n = 0;
  for (auto _ : state) {
    const vedar::TPack pack(names[n++ & (kPicks - 1)]);
    benchmark::DoNotOptimize(pack.Size());
  }
}
BENCHMARK(BM_TPackMissing);

void BM_ReadLargeArchive(benchmark::State& state) {
  Use(Data().large, state);
  std::vector<std::string> names;
  for (int i = 0; i < kLargeCount; ++i) names.push_back(LargeName(i));
  for (auto _ : state) {
    for (const std::string& name : names) {
      const vedar::TPack pack(name);
      // Every large entry was written with kLargeSize bytes, so any other size means the read went
      // wrong.
      if (pack.Size() != static_cast<int64_t>(kLargeSize)) state.SkipWithError("short entry");
      benchmark::DoNotOptimize(pack.Bytes().data());
    }
  }
  // Each iteration reads all 200 entries, so each adds largeBytes.
  state.SetBytesProcessed(state.iterations() * Data().largeBytes);
}
BENCHMARK(BM_ReadLargeArchive)->Unit(benchmark::kMillisecond);

// Shaped like a course structure file: many sections of a few keys each, 1251 text.
std::string StructureText(int lines) {
  std::string text = "; course structure\r\n[Course]\r\nName=" +
                     vedar::T1251("Основы электротехники") + "\r\nTopics=400\r\n";
  // The header above is four lines: the comment, [Course], Name and Topics.
  int written = 4;
  // Each topic adds six to written. For 2,000 lines the loop stops at 4 + 6 * 333 = 2,002, after
  // 333 topics.
  for (int t = 1; written < lines; ++t) {
    char buf[512];
    // The Test line keeps spaces around '=' and after its value, unlike the other keys. n, the
    // length snprintf reports, is used for the append.
    const int n = std::snprintf(
        buf, sizeof buf,
        "\r\n[Topic%d]\r\nName=%s %d\r\nFile=pages\\sect%02d\\page%05d.htm\r\n"
        "Test = tests\\test%04d.tst \r\nLevel=%d\r\n",
        t, vedar::T1251("Тема").c_str(), t, t % 100, t, t, t % 5);
    text.append(buf, static_cast<size_t>(n));
    written += 6;
  }
  return text;
}

void BM_IniFromText(benchmark::State& state) {
  const std::string text = StructureText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto ini = vedar::TPakIniFile::FromText(text);
    benchmark::DoNotOptimize(&ini);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_IniFromText)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A name missing from a folder of many files: the lookup that ignores case reads the folder.
void BM_OsPathMissingInCrowdedFolder(benchmark::State& state) {
  // The files are created once per benchmark run, outside the timing. Opening a QFile for writing
  // creates an empty file.
  QTemporaryDir dir;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    QFile f(dir.path() + QStringLiteral("/Picture%1.gif").arg(i));
    f.open(QIODevice::WriteOnly);
  }
  const std::string missing = dir.path().toStdString() + "/missing.gif";
  // The last file's name with name and extension in upper case. For count = 1000 this is
  // "PICTURE999.GIF", which differs from Picture999.gif only in case.
  const std::string otherCase = dir.path().toStdString() + "/PICTURE" + std::to_string(count - 1) + ".GIF";
  for (auto _ : state) {
    benchmark::DoNotOptimize(vedar::OsPath(missing));
    benchmark::DoNotOptimize(vedar::OsPath(otherCase));
  }
}
BENCHMARK(BM_OsPathMissingInCrowdedFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Misses are measured on purpose; their messages would only be noise.
  vedar::SetMessageHandler([](const vedar::Message&) {});
  benchmark::Initialize(&argc, argv);
  // Any argument the benchmark library did not consume makes the program exit with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Data();  // built before timing starts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Closes the process-wide archive left open by the last benchmark.
  vedar::ClosePack();
  return 0;
}
