#pragma once
// The resource archive (interface.dat) and the lookup of every resource by name: the archive
// first, the disk second, a message to the person when neither has the file.
//
// Layout: "BMA", 4 reserved bytes, the directory offset (int64, low 32 bits used), the entries'
// bytes, then the directory to the end of the file: records of
// name length (1) | name (1251) | size (4) | offset (4) | flag (1 = scrambled), little-endian.
#include <QFile>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "uStreams.h"
#include "uText.h"

namespace vedar {

// Every byte of a scrambled entry is XORed with this key.
inline constexpr uint8_t kPackKey = 0x5C;
inline constexpr int kPackHeaderSize = 15;

struct TData {
  uint8_t NameLen = 0;
  std::string Name;  // exactly as stored
  uint32_t Offset = 0;
  uint32_t Size = 0;
  uint8_t Flag = 0;  // 1 = scrambled
};

struct TDatPack {
  int64_t DirOffset = 0;
  int64_t DataStart = 0;
  int32_t Count = 0;
  std::unique_ptr<QFile> Stream;
  std::unique_ptr<std::vector<TData>> Files;
  std::string FileName;
  std::unique_ptr<TStringList> Aliases;  // name=replacement lines
  std::string BaseDir;
  // Name -> index of the last record with that name, built once at open.
  std::unordered_map<std::string, int32_t> Index;
};

// The one archive of the process.
extern TDatPack DatPack;

enum class PackStatus { Ok, BadSignature, ShortHeader, BadDirectory };

// Reads the header and the directory of an archive open for reading, appending one record per
// directory record to `files` and the offset found to `dirOffset`. Shows no message.
PackStatus ReadPackDirectory(QIODevice& file, int64_t& dirOffset, std::vector<TData>& files);

bool OpenPack(const std::string& path);
void ClosePack();
int FindInPack(std::string_view name);
void ExtractFromPack(TMemoryStream& dest, int index);
void LoadFileToStream(TMemoryStream& dest, const std::string& fileName);
std::string PackRelativeName(std::string_view fileName, std::string_view baseDir);
bool PackFileExists(std::string_view fileName);

// XOR with the key in place: scrambling and descrambling are the same operation.
void ScrambleBytes(std::string& bytes);

// The whole content of one looked-up file, position 0; empty when it was not found.
class TPack : public TMemoryStream {
 public:
  explicit TPack(const std::string& fileName);
};

}  // namespace vedar
