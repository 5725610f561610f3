/*
 * Opens the one resource archive of the process into DatPack and resolves resource names against
 * it and the disk. OpenPack reads the header and directory through ReadPackDirectory, keeps the
 * file open and builds a name index. FindInPack and ExtractFromPack then serve single entries from
 * that stream until ClosePack drops it. LoadFileToStream is the general lookup: it turns a name
 * into a key relative to DatPack.BaseDir, applies an alias, tries the archive, then the disk, and
 * otherwise shows a message.
 */
#include "gPack.h"

#include <stdexcept>

#include "uMessages.h"
#include "uOsPath.h"
#include "uUtils.h"

namespace vedar {

TDatPack DatPack;

namespace {

// Internal: a failed open. OpenPack catches it; it never leaves this unit.
struct PackOpenFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Little-endian: bytes 01 00 00 00 give 1, and 00 01 00 00 give 256.
uint32_t ReadU32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

int64_t ReadI64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<int64_t>(v);
}

// One directory record from `dir` at `pos`; false when the record runs past the end.
bool ReadPackEntry(const std::string& dir, size_t& pos, TData& entry) {
  // avail(n) is true when n bytes remain from pos; the first test keeps the subtraction from
  // wrapping once pos has passed the end.
  auto avail = [&](size_t n) { return pos <= dir.size() && dir.size() - pos >= n; };
  const auto* bytes = reinterpret_cast<const unsigned char*>(dir.data());
  if (!avail(1)) return false;
  entry.NameLen = bytes[pos++];
  // The name, size (4), offset (4) and flag (1) must all fit, and a record cut short fails the
  // whole directory.
  if (!avail(entry.NameLen + 9u)) return false;
  entry.Name.assign(dir, pos, entry.NameLen);
  pos += entry.NameLen;
  entry.Size = ReadU32(bytes + pos);
  entry.Offset = ReadU32(bytes + pos + 4);
  entry.Flag = bytes[pos + 8];
  pos += 9;
  return true;
}

}  // namespace

// An empty file leaves dirOffset and files untouched.
PackStatus ReadPackDirectory(QIODevice& f, int64_t& dirOffset, std::vector<TData>& files) {
  const int64_t fileSize = f.size();
  if (fileSize == 0) return PackStatus::Ok;  // an empty file is an archive without entries
  if (!f.seek(0)) return PackStatus::ShortHeader;
  const QByteArray header = f.read(kPackHeaderSize);
  static const char kSignature[3] = {'B', 'M', 'A'};
  // Only the bytes actually read are compared, so a short file starting with "BMA" reports
  // ShortHeader and one starting otherwise reports BadSignature.
  for (qsizetype i = 0; i < 3 && i < header.size(); ++i)
    if (header[i] != kSignature[i]) return PackStatus::BadSignature;
  if (header.size() < kPackHeaderSize) return PackStatus::ShortHeader;
  dirOffset = ReadI64(reinterpret_cast<const unsigned char*>(header.constData()) + 7);

  // Only the low 32 bits count, and they are read as signed: 2^31 or more turns negative and is
  // rejected. An offset at or past the end is rejected too, so the directory holds at least one
  // byte.
  const auto dirStart = static_cast<int64_t>(static_cast<int32_t>(dirOffset & 0xFFFFFFFF));
  if (dirStart < 0 || dirStart >= fileSize || !f.seek(dirStart)) return PackStatus::BadDirectory;
  // The directory is read in one piece and parsed from memory.
  const QByteArray raw = f.read(fileSize - dirStart);
  const std::string dir(raw.constData(), static_cast<size_t>(raw.size()));
  size_t pos = 0;
  bool last = false;
  // The loop stops when a record ends exactly at the end of the file. Trailing bytes too few for a
  // record make the directory bad, though records already appended stay in files.
  while (!last) {
    TData entry;
    if (!ReadPackEntry(dir, pos, entry)) return PackStatus::BadDirectory;
    files.push_back(std::move(entry));
    last = pos >= dir.size();
  }
  return PackStatus::Ok;
}

// BaseDir falls back to the program folder and Aliases is made once, both before the existence
// test. Any failure inside closes the archive and returns false; only a wrong signature shows a
// message.
bool OpenPack(const std::string& path) {
  DatPack.BaseDir = ProgramDir();
  if (!DatPack.Aliases) DatPack.Aliases = std::make_unique<TStringList>();
  if (!OsFileExists(path)) return false;
  try {
    // Reopening the same archive reads its directory afresh rather than appending to it.
    ClosePack();
    DatPack.FileName = path;
    const std::string folder = ExtractFilePath(ProgramName(std::string_view(path)));
    if (!folder.empty()) DatPack.BaseDir = AddBackslash(folder);
    DatPack.Files = std::make_unique<std::vector<TData>>();
    DatPack.Stream = std::make_unique<QFile>(OsPath(path));
    if (!DatPack.Stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
      throw PackOpenFailure("open");
    const PackStatus status = ReadPackDirectory(*DatPack.Stream, DatPack.DirOffset, *DatPack.Files);
    if (status == PackStatus::BadSignature) ShowMessage(T1251("Неверная сигнатура архива"));
    if (status != PackStatus::Ok) throw PackOpenFailure("directory");
    DatPack.DataStart = DatPack.Stream->size() > 0 ? kPackHeaderSize : 0;
    DatPack.Count = static_cast<int32_t>(DatPack.Files->size());
    DatPack.Index.reserve(DatPack.Files->size());
    for (size_t i = 0; i < DatPack.Files->size(); ++i)
      DatPack.Index[(*DatPack.Files)[i].Name] = static_cast<int32_t>(i);  // the last record wins
    return true;
  } catch (...) {
    ClosePack();
    return false;
  }
}

// Aliases, BaseDir, DirOffset and DataStart are kept.
void ClosePack() {
  DatPack.Files.reset();
  DatPack.Index.clear();
  DatPack.Stream.reset();
  DatPack.Count = 0;
  DatPack.FileName.clear();
}

// Index holds names exactly as stored, while the argument is lower-cased, so only records stored
// in lower case can be found. Returns -1 when no archive is open.
int FindInPack(std::string_view name) {
  if (!DatPack.Files) return -1;
  auto it = DatPack.Index.find(LowerCase(name));
  return it == DatPack.Index.end() ? -1 : it->second;
}

// Applying it twice restores the bytes: 0x41 ^ 0x5C = 0x1D, and 0x1D ^ 0x5C = 0x41.
void ScrambleBytes(std::string& bytes) {
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ kPackKey);
}

// An out-of-range index or no open archive leaves dest untouched.
void ExtractFromPack(TMemoryStream& dest, int index) {
  if (index < 0 || !DatPack.Files || !DatPack.Stream ||
      index >= static_cast<int>(DatPack.Files->size()))
    return;
  const TData& entry = (*DatPack.Files)[static_cast<size_t>(index)];
  QFile& f = *DatPack.Stream;
  // An entry reaching past the end of the file yields the bytes that are there, never more.
  const int64_t available = std::max<int64_t>(0, f.size() - int64_t{entry.Offset});
  // For example, a 100-byte entry at offset 950 of a 1000-byte file yields 50 bytes, and an offset
  // past the end yields none.
  const int64_t want = std::min<int64_t>(entry.Size, available);
  std::string bytes;
  if (want > 0 && f.seek(entry.Offset)) {
    bytes.resize(static_cast<size_t>(want));
    const int64_t got = f.read(bytes.data(), want);
    // A failed read returns -1, which gives an empty result rather than a negative size.
    bytes.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
  }
  if (entry.Flag == 1) ScrambleBytes(bytes);
  dest.Assign(std::move(bytes));
}

// An absolute name at least as long as the base loses that many leading characters: base "C:\App\"
// (7) and "C:\App\img\a.bmp" give "img\a.bmp".
std::string PackRelativeName(std::string_view fileName, std::string_view baseDir) {
  if (!fileName.empty() && !baseDir.empty() && IsAbsoluteName(fileName) &&
      baseDir.size() <= fileName.size())
    return std::string(fileName.substr(baseDir.size()));
  return std::string(fileName);
}

namespace {

// The first line whose part before '=' matches the key, ignoring case, gives the text after it; an
// empty replacement counts as no alias.
std::string AliasFor(const std::string& key) {
  if (!DatPack.Aliases) return {};
  for (const std::string& line : *DatPack.Aliases) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), key))
      return line.substr(eq + 1);
  }
  return {};
}

}  // namespace

// The order is: the archive under the resolved lower-case key, then the name as given on disk,
// then the key expanded against BaseDir. When all miss, dest keeps what it had.
void LoadFileToStream(TMemoryStream& dest, const std::string& fileName) {
  if (fileName.empty()) return;
  std::string key = LowerCase(PackRelativeName(fileName, DatPack.BaseDir));
  if (std::string alias = AliasFor(key); !alias.empty()) key = std::move(alias);
  std::string diskPath = ExpandRelativePath(key, DatPack.BaseDir);
  const int index = FindInPack(key);
  if (index >= 0) {
    ExtractFromPack(dest, index);
    return;
  }
  if (OsFileExists(fileName)) diskPath = fileName;
  if (OsFileExists(diskPath)) {
    dest.Assign(ReadOsFile(diskPath));
    return;
  }
  ShowMessage(T1251("Не найден файл ") + "\r\n" + ShownPath(fileName));
}

// Unlike LoadFileToStream, no alias applies here, and a relative name is looked for beside the
// program on disk.
bool PackFileExists(std::string_view fileName) {
  if (fileName.empty()) return false;
  if (IsAbsoluteName(fileName))
    return OsFileExists(fileName) || FindInPack(PackRelativeName(fileName, DatPack.BaseDir)) >= 0;
  return FindInPack(fileName) >= 0 || OsFileExists(ProgramPath(fileName));
}

TPack::TPack(const std::string& fileName) { LoadFileToStream(*this, fileName); }

}  // namespace vedar
