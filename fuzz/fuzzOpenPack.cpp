// Arbitrary bytes as an archive: opening, every look-up and extraction, and the directory
// reader on a memory device must neither crash nor disagree with each other.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "gPack.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uText.h"

namespace {

const QString& TempPath() {
  static const QString path =
      QDir::temp().filePath(QStringLiteral("vedar-fuzz-%1.dat").arg(::getpid()));
  return path;
}

void RemoveTemp() { QFile::remove(TempPath()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vedar::SetMessageHandler([](const vedar::Message&) {});
  std::atexit(RemoveTemp);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile f(TempPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
      std::abort();
  }
  static const std::string name = vedar::ProgramName(TempPath());

  const bool opened = vedar::OpenPack(name);
  if (opened) {
    for (int i = 0; i < vedar::DatPack.Count; ++i) {
      const vedar::TData entry = (*vedar::DatPack.Files)[static_cast<size_t>(i)];
      const int found = vedar::FindInPack(entry.Name);
      // Look-ups fold case, so only a lower-case stored name is sure to be found: at its last record.
      if (vedar::LowerCase(entry.Name) == entry.Name &&
          (found < i || (*vedar::DatPack.Files)[static_cast<size_t>(found)].Name != entry.Name))
        std::abort();
      vedar::TMemoryStream stream;
      vedar::ExtractFromPack(stream, i);
      // What was extracted is exactly the bytes in the file, clipped at its end.
      const size_t from = std::min<size_t>(entry.Offset, size);
      std::string expected(bytes.constData() + from, std::min<size_t>(entry.Size, size - from));
      if (entry.Flag == 1) vedar::ScrambleBytes(expected);
      if (stream.Bytes() != expected) std::abort();
    }
  }

  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  int64_t dirOffset = 0;
  std::vector<vedar::TData> files;
  const vedar::PackStatus status = vedar::ReadPackDirectory(buffer, dirOffset, files);
  // The file and the memory device must read the same directory.
  if (opened != (status == vedar::PackStatus::Ok)) std::abort();
  if (opened && files.size() != static_cast<size_t>(vedar::DatPack.Count)) std::abort();

  vedar::ClosePack();
  return 0;
}
