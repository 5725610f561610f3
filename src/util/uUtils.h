#pragma once
// Free functions shared by every part of the program: string cutting, values, paths and the
// system services. Strings are 1251; positions are 1-based where a function speaks of them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "uJpeg.h"
#include "uText.h"

class QColor;
class QFont;
class QImage;
class QProgressBar;
class QWidget;

namespace vedar {

using TColor = uint32_t;  // 0x00BBGGRR

// --- string cutting
std::string CutAtFirst(std::string& s, std::string_view sep);
std::string CutAtLast(std::string& s, std::string_view sep);
int LastPos(std::string_view sub, std::string_view s);
std::string TextBefore(std::string_view s, std::string_view sep);
std::string CutHead(int n, std::string& s);
std::string ShortenText(std::string_view s, int maxLen);
int FindInList(const TStringList& list, std::string_view text, int start, QProgressBar* progress,
               bool prefixOnly);
void ListNames(const TStringList& list, TStringList& dest);

// --- values
bool TextToBool(std::string_view s, bool fallback);
std::string BoolToText(bool b);
bool IsEven(int n);
// Decimal integer (optional sign, '$' for hexadecimal); EConvertError for anything else.
int StrToInt(std::string_view s);
TColor HexToColor(std::string_view s);  // EConvertError for a non-hexadecimal text
std::string SwapColorHex(std::string_view s);
QColor ColorToQColor(TColor color);
// Face*Size*Color*Styles; size and colour errors are EConvertError.
void ParseFontSpec(QFont& font, TColor& color, std::string_view spec);
std::string FormPlacementText(const QWidget& form);

// --- paths
std::string ProgramDir();
std::string ProgramPath(std::string_view name);
std::string ExpandRelativePath(std::string_view name, std::string_view base);
std::string AddBackslash(std::string_view s);
std::string RemoveBackslash(std::string_view s);
std::string ExtractFilePath(std::string_view name);  // folder part with its separator
std::string ExtractFileDir(std::string_view name);   // folder part without it (a root keeps it)
std::string ExtractFileName(std::string_view name);
std::string ExtractFileExt(std::string_view name);   // from the last '.', or empty

// --- system services
enum : uint8_t { kDriveFixed = 0, kDriveCdRom = 1, kDriveRemovable = 2, kDriveRemote = 3, kDriveRam = 4 };
std::string WindowsDir();
std::string SpecialFolderPath(int folderId);
uint8_t DriveType(char letter);
uint8_t DriveTypeOfPath(std::string_view name);
uint8_t ProgramDriveType();
std::string DefaultPrinterName();
// Starts a program (a file that can be run, or any file given parameters) or opens a document or
// an address with the desktop's application; what is started works in the file's own folder.
void ShellOpen(std::string_view file, std::string_view params, std::string_view verb);
// Receives what ShellOpen would start or open instead of the desktop (tests); an empty function
// restores the desktop. Returns the hook installed before.
using ShellOpenHook = std::function<void(const std::string& file, const std::string& params)>;
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);
void SetWallpaper(std::string_view fileName, bool tile);
std::unique_ptr<TJpegImage> BitmapToJpeg(const QImage* bitmap, int quality);

}  // namespace vedar
