/*
 * Gives one-call loaders on top of the archive lookup: each one builds a TPack, which fetches the
 * name from the archive or the disk, and then shapes its bytes into lines, text, a bitmap or a
 * disk file.
 */
#include "gPackUtils.h"

#include <QFileInfo>
#include <cstring>

#include "uErrors.h"
#include "uPicture.h"
#include "uOsPath.h"
#include "uUtils.h"

namespace vedar {

// For example, "a\r\nb\rc\n" gives a, b, c and "a\n\nb" gives a, an empty line, b.
TStringList SplitLines(std::string_view bytes) {
  if (const void* zero = std::memchr(bytes.data(), 0, bytes.size()))
    bytes = bytes.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - bytes.data()));
  TStringList lines;
  size_t start = 0;
  const size_t n = bytes.size();
  while (start < n) {
    size_t end = start;
    while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    lines.emplace_back(bytes.substr(start, end - start));
    // CR LF is one break: the LF is skipped so it does not start an empty line.
    if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::unique_ptr<TPack> OpenPackStream(const std::string& fileName) {
  return std::make_unique<TPack>(fileName);
}

// Line ends become CR LF whatever the file used; a missing file gives an empty string after the
// lookup's message.
std::string LoadTextFile(const std::string& fileName) {
  const TPack pack(fileName);
  std::string text;
  text.reserve(pack.Bytes().size() + 64);
  for (const std::string& line : SplitLines(pack.Bytes())) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::unique_ptr<TStringList> LoadStringList(const std::string& fileName) {
  const TPack pack(fileName);
  return std::make_unique<TStringList>(SplitLines(pack.Bytes()));
}

std::unique_ptr<QImage> LoadBitmapFile(const std::string& fileName) {
  QSize natural;
  return LoadBitmapFile(fileName, nullptr, natural);
}

std::unique_ptr<QImage> LoadBitmapFile(const std::string& fileName,
                                       const std::function<QSize(QSize natural)>& wanted, QSize& natural) {
  auto bitmap = std::make_unique<QImage>();
  const TPack pack(fileName);
  const std::string& bytes = pack.Bytes();
  // A missing bitmap is an empty one; the lookup has said so already.
  if (bytes.empty() && LowerCase(ExtractFileExt(fileName)) == ".bmp") {
    natural = QSize();
    return bitmap;
  }
  *bitmap = DecodePicture(bytes, fileName, wanted, natural);
  return bitmap;
}

// A name the disk has is returned as it is. A missing or zero-length archive result gives an empty
// name. The copy keeps only the last path component as its file name, and later calls reuse the
// same folder.
QString DiskFileOf(const std::string& fileName, std::unique_ptr<QTemporaryDir>& folder) {
  if (OsFileExists(fileName)) return OsPath(fileName);
  const TPack pack(fileName);
  if (pack.Size() == 0) return {};
  if (!folder) folder = std::make_unique<QTemporaryDir>();
  const QString file = folder->filePath(QFileInfo(ToQString(ExtractFileName(fileName))).fileName());
  return WriteOsFileAtomically(file, pack.Bytes()) ? file : QString();
}

}  // namespace vedar
