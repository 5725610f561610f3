/*
 * Cuts strings at separators and reads integers, booleans, colours and font specifications from
 * structure-file text. Splits and rebuilds file names written with '\', '/' or a drive ':', and
 * reaches folders, drives, printers, the desktop and other programs through Qt. Bad numbers and
 * colours throw EConvertError quoting the offending text. A TColor keeps red in its low byte, so
 * HexToColor swaps an HTML "#RRGGBB" before ColorToQColor reads it. ShellOpen can be redirected
 * through a hook in a function-local static, and SetShellOpenHook returns the previous hook for
 * restoring.
 */
#include "uUtils.h"

#include <QColor>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <limits>

#include "uErrors.h"
#include "uOsPath.h"
#include "uRegistry.h"

namespace vedar {

// ---------------------------------------------------------------- string cutting

std::string CutAtFirst(std::string& s, std::string_view sep) {
  // An empty or absent separator hands over the whole string and leaves s empty. Otherwise the
  // separator is dropped: "a,b,c" cut at "," gives "a" and leaves "b,c".
  size_t p = sep.empty() ? std::string::npos : s.find(sep);
  if (p == std::string::npos) {
    std::string head = std::move(s);
    s.clear();
    return head;
  }
  std::string head = s.substr(0, p);
  s.erase(0, p + sep.size());
  return head;
}

int LastPos(std::string_view sub, std::string_view s) {
  const int ls = static_cast<int>(s.size()), lsub = static_cast<int>(sub.size());
  if (lsub == 0 || lsub > ls) return 0;
  // Start positions 1..length(sub) are never tried: a match at the very start is not found.
  for (int start = ls - lsub + 1; start >= lsub + 1; --start)
    if (s.substr(start - 1, lsub) == sub) return start + lsub - 1;
  return 0;
}

std::string CutAtLast(std::string& s, std::string_view sep) {
  int p = LastPos(sep, s);
  if (p == 0) {
    std::string tail = std::move(s);
    s.clear();
    return tail;
  }
  // Unlike CutAtFirst, the separator stays at the front of the tail: "a\b\c" cut at "\" returns
  // "\c" and keeps 4 - 1 = 3 characters, "a\b".
  std::string tail = s.substr(p - 1);
  s.resize(static_cast<size_t>(p) - sep.size());
  return tail;
}

std::string TextBefore(std::string_view s, std::string_view sep) {
  size_t p = sep.empty() ? std::string_view::npos : s.find(sep);
  return std::string(p == std::string_view::npos ? s : s.substr(0, p));
}

std::string CutHead(int n, std::string& s) {
  if (n < 0) n = 0;
  // A negative n takes nothing; an n past the end takes the whole string.
  if (s.size() < static_cast<size_t>(n)) {
    std::string head = std::move(s);
    s.clear();
    return head;
  }
  std::string head = s.substr(0, n);
  s.erase(0, n);
  return head;
}

std::string ShortenText(std::string_view s, int maxLen) {
  // Zero, or a length longer than the text, keeps it whole; a text exactly maxLen long is still
  // cut.
  if (maxLen == 0 || maxLen > static_cast<int>(s.size())) return std::string(s);
  std::string kept(s.substr(0, static_cast<size_t>(std::max(maxLen, 1) - 1)));
  size_t blank = kept.rfind(' ');
  if (blank == std::string::npos) return kept;
  // The first maxLen-1 characters are cut back to their last blank: "one two three" with 10 keeps
  // "one two t" and gives "one two...". With no blank, the cut text comes back without "...".
  kept.resize(blank);
  return kept + "...";
}

int FindInList(const TStringList& list, std::string_view text, int start, QProgressBar* progress,
               bool prefixOnly) {
  const std::string needle = LowerCase(text);
  for (size_t i = static_cast<size_t>(std::max(start, 0)); i < list.size(); ++i) {
    const std::string item = LowerCase(list[i]);
    const size_t at = item.find(needle);
    // The search ignores case. With an empty text every item hits, so the first item from start is
    // returned.
    const bool hit = prefixOnly ? at == 0 : at != std::string::npos;
    if (progress) progress->setValue(static_cast<int>(i) + 1);
    if (hit) return static_cast<int>(i);
  }
  return -1;
}

void ListNames(const TStringList& list, TStringList& dest) {
  for (const std::string& line : list) {
    size_t eq = line.find('=');
    // A line without '=' still adds an empty name, which keeps dest aligned with list; dest is
    // appended to, not cleared.
    dest.push_back(eq == std::string::npos ? std::string() : line.substr(0, eq));
  }
}

// ---------------------------------------------------------------- values

bool TextToBool(std::string_view s, bool fallback) {
  // Other words, such as "yes", give the fallback.
  const std::string t = LowerCase(Trim(s));
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  return fallback;
}

std::string BoolToText(bool b) { return b ? "1" : "0"; }

bool IsEven(int n) { return n % 2 == 0; }

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void NotAnInteger(std::string_view s) {
  std::string text = "'";
  text.append(s).append(T1251("' не является целым числом"));
  throw EConvertError(text);
}

// Hexadecimal digits to a 32-bit value; false when empty, not hexadecimal or too large.
bool ParseHex(std::string_view digits, uint32_t& value) {
  if (digits.empty()) return false;
  uint64_t v = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return false;
    v = v * 16 + static_cast<uint64_t>(d);
    // The check runs after each digit, so nine significant digits fail while leading zeros do not.
    if (v > 0xFFFFFFFFull) return false;
  }
  value = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

int StrToInt(std::string_view s) {
  std::string_view t = s;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (!t.empty() && t.front() == '$') {
    uint32_t v = 0;
    if (!ParseHex(t.substr(1), v)) NotAnInteger(s);
    const int64_t r = static_cast<int32_t>(v);
    // The 32 bits are read as a signed int, so "$FFFFFFFF" gives -1 and "-$10" gives -16.
    return static_cast<int>(negative ? -r : r);
  }
  if (t.empty()) NotAnInteger(s);
  int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') NotAnInteger(s);
    v = v * 10 + (c - '0');
    // The bound is INT_MAX + 1 so that "-2147483648" passes; "2147483648" without a sign then
    // fails the range check.
    if (v > int64_t{std::numeric_limits<int>::max()} + 1) NotAnInteger(s);
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) NotAnInteger(s);
  return static_cast<int>(v);
}

std::string SwapColorHex(std::string_view s) {
  if (s.size() <= 5) return std::string(s);
  // From six characters on, the first and third pairs swap: "FF8000" becomes "0080FF". Characters
  // past the sixth are dropped, and five or fewer come back unchanged.
  return std::string(s.substr(4, 2)) + std::string(s.substr(2, 2)) + std::string(s.substr(0, 2));
}

QColor ColorToQColor(TColor color) {
  // The low byte is red, the next green, the third blue: 0x0080FF gives red FF, green 80, blue 00.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TColor HexToColor(std::string_view s) {
  // "#RRGGBB" is HTML order; "$BBGGRR" and bare "BBGGRR" are read as they stand.
  std::string digits;
  if (!s.empty() && s.front() == '#')
    digits = SwapColorHex(s.substr(1));
  else
    digits = std::string(!s.empty() && s.front() == '$' ? s.substr(1) : s);
  uint32_t v = 0;
  if (!ParseHex(digits, v)) {
    std::string text = "'";
    text.append(s).append(T1251("' не является шестнадцатеричным цветом"));
    throw EConvertError(text);
  }
  return v;
}

void ParseFontSpec(QFont& font, TColor& color, std::string_view spec) {
  std::string rest(spec);
  const std::string name = CutAtFirst(rest, "*");
  const std::string size = CutAtFirst(rest, "*");
  const std::string col = CutAtFirst(rest, "*");
  // The spec is "name*size*colour*styles", as in "Arial*12*#FF0000*bi". An empty field leaves that
  // property as it was, and a size of 0 changes nothing.
  const std::string styles = rest;
  if (!name.empty()) font.setFamily(ToQString(name));
  if (!size.empty()) {
    const int pt = std::max(StrToInt(size), -INT_MAX);  // negated below
    if (pt > 0)
      font.setPointSize(pt);
    else if (pt < 0)
      font.setPixelSize(-pt);  // a negative size is a height in pixels
  }
  // A bad size or colour throws after the earlier fields are already applied to the font.
  if (!col.empty()) color = HexToColor(col);
  if (!styles.empty()) {
    const std::string st = LowerCase(styles);
    // Given styles set all four flags: "b" alone also clears italic and underline, and strike-out
    // is cleared.
    font.setItalic(st.find('i') != std::string::npos);
    font.setBold(st.find('b') != std::string::npos);
    font.setUnderline(st.find('u') != std::string::npos);
    font.setStrikeOut(false);
  }
}

std::string FormPlacementText(const QWidget& form) {
  const bool maximised = form.windowState() & Qt::WindowMaximized;
  const QRect g = form.geometry();
  // For example "0#10#20#800#600": the maximised flag, then left, top, width and height, separated
  // by '#'.
  return std::string(maximised ? "1" : "0") + "#" + std::to_string(g.left()) + "#" +
         std::to_string(g.top()) + "#" + std::to_string(g.width()) + "#" +
         std::to_string(g.height());
}

// ---------------------------------------------------------------- paths

namespace {

// Names given with "/" between folders (a system path, a link) are cut like the program's own.
bool IsFolderSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string AddBackslash(std::string_view s) {
  // An empty name stays empty rather than becoming a bare separator; a '/' already at the end
  // counts as well as a '\'.
  if (s.empty() || IsFolderSeparator(s.back())) return std::string(s);
  return std::string(s) + '\\';
}

std::string RemoveBackslash(std::string_view s) {
  // The root "/" is a folder of its own, not an empty name.
  if (!s.empty() && IsFolderSeparator(s.back()) && s != "/") s.remove_suffix(1);
  return std::string(s);
}

namespace {

// 0-based index of the last folder or drive delimiter.
size_t LastDelimiter(std::string_view name) { return name.find_last_of("\\/:"); }

}  // namespace

std::string ExtractFilePath(std::string_view name) {
  size_t p = LastDelimiter(name);
  // The trailing delimiter is kept: "C:\dir\a.txt" gives "C:\dir\", and a bare name gives an empty
  // path.
  return p == std::string_view::npos ? std::string() : std::string(name.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view name) {
  size_t p = LastDelimiter(name);
  if (p == std::string_view::npos) return {};
  // A root keeps its separator: a drive's, the system's "/", or the second of two in a row.
  const bool root = name[p] == ':' || p == 0 || name[p - 1] == ':' || IsFolderSeparator(name[p - 1]);
  // Examples: "C:\dir\a.txt" gives "C:\dir", "C:\a.txt" gives "C:\", and "/a" gives "/".
  return std::string(name.substr(0, root ? p + 1 : p));
}

std::string ExtractFileName(std::string_view name) {
  size_t p = LastDelimiter(name);
  return std::string(p == std::string_view::npos ? name : name.substr(p + 1));
}

std::string ExtractFileExt(std::string_view name) {
  const std::string file = ExtractFileName(name);
  size_t dot = file.rfind('.');
  // Only the part from the last dot of the name is returned: "a.tar.gz" gives ".gz", and a dot in
  // a folder name is not seen.
  return dot == std::string::npos ? std::string() : file.substr(dot);
}

std::string ProgramDir() { return AddBackslash(ProgramName(ExecutableDir())); }

std::string ProgramPath(std::string_view name) {
  if (name.empty()) return {};
  if (IsAbsoluteName(name)) return std::string(name);
  // One leading '\' is dropped so the name joins ProgramDir, which ends in a separator.
  if (name.front() == '\\') name.remove_prefix(1);
  return ProgramDir() + std::string(name);
}

std::string ExpandRelativePath(std::string_view name, std::string_view base) {
  std::string folder = base.empty() ? ProgramDir() : std::string(base);
  if (name.empty() || IsAbsoluteName(name)) return std::string(name);
  std::string copy(name);
  for (char& c : copy)
    if (c == '/') c = '\\';
  int levels = 0;
  std::string relative;
  do {
    relative = CutAtFirst(copy, "..\\");
    // Every "..\" counts one level up, and only the text after the last one is kept. With base
    // "C:\a\b\c", "..\..\img\a.png" climbs two levels and gives "C:\a\img\a.png".
    if (!copy.empty()) ++levels;
  } while (!copy.empty());
  folder = AddBackslash(folder);
  if (levels > 0) {
    folder = RemoveBackslash(folder);
    for (int i = 0; i < levels; ++i) folder = ExtractFileDir(folder);
    folder = AddBackslash(folder);
  }
  return folder + relative;
}

// ---------------------------------------------------------------- system services

namespace {

QString UserDataRoot() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

std::string FolderName(const QString& os) { return os.isEmpty() ? std::string() : ProgramName(os); }

}  // namespace

std::string WindowsDir() {
  const QString dir = UserDataRoot() + QStringLiteral("/vedar/windows");
  QDir().mkpath(dir);
  return AddBackslash(ProgramName(dir));
}

std::string SpecialFolderPath(int folderId) {
  switch (folderId) {
    case 0x00:  // desktop
    case 0x10:
      return FolderName(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case 0x05:  // personal documents
      return FolderName(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case 0x1A:  // per-user application data
    case 0x1C:
      return FolderName(UserDataRoot());
    case 0x24:  // Windows folder
      return RemoveBackslash(WindowsDir());
    case 0x27:  // pictures
      return FolderName(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    default:
      // Any other id gives an empty string, as does a location the system does not name.
      return {};
  }
}

uint8_t DriveTypeOfPath(std::string_view name) {
  QStorageInfo info(OsPath(name));
  // A path the system cannot place counts as fixed, as does any file system not listed below.
  if (!info.isValid()) return kDriveFixed;
  const QByteArray fs = info.fileSystemType().toLower();
  if (fs == "iso9660" || fs == "udf") return kDriveCdRom;
  if (fs.startsWith("nfs") || fs == "cifs" || fs.startsWith("smb") || fs.contains("sshfs") ||
      fs == "9p" || fs == "afs")
    return kDriveRemote;
  if (fs == "tmpfs" || fs == "ramfs") return kDriveRam;
  return kDriveFixed;
}

uint8_t DriveType(char letter) {
  // There are no drive letters here; the root '/' stands for the one tree of the file system.
  if (letter == '/') return DriveTypeOfPath("/");
  return kDriveFixed;
}

uint8_t ProgramDriveType() { return DriveTypeOfPath(ProgramDir()); }

std::string DefaultPrinterName() {
  return FromQString(QPrinterInfo::defaultPrinterName().left(255));
}

namespace {

ShellOpenHook& ShellHook() {
  static ShellOpenHook hook;
  return hook;
}

}  // namespace

ShellOpenHook SetShellOpenHook(ShellOpenHook hook) {
  ShellOpenHook previous = std::move(ShellHook());
  ShellHook() = std::move(hook);
  return previous;
}

void ShellOpen(std::string_view file, std::string_view params, std::string_view verb) {
  (void)verb;  // "open" and "edit" both go to the desktop's default application here
  if (ShellHook()) {
    // The hook gets the file and the parameters; the verb is not passed.
    ShellHook()(std::string(file), std::string(params));
    return;
  }
  const QString target = ToQString(file);
  // Anything with "://" or a mailto: prefix counts as a URL; without a GUI application, xdg-open
  // opens it instead of QDesktopServices.
  const bool isUrl = target.contains(QStringLiteral("://")) ||
                     target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
  if (isUrl) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QDesktopServices::openUrl(QUrl(target));
    else
      QProcess::startDetached(QStringLiteral("xdg-open"), {target});
    return;
  }
  const QFileInfo info(OsPath(file));
  // What is started works in the file's own folder, whoever starts it from where: a program
  // finds its files beside it. A bare command name that is no file here is found on the path.
  const QString folder = info.exists() ? info.absolutePath() : QString();
  // Parameters, or an executable file, start the program directly with the parameters split like a
  // command line. A name that is no file here is started as given, in the current folder.
  if (!params.empty() || (info.isFile() && info.isExecutable())) {
    QProcess::startDetached(info.exists() ? info.absoluteFilePath() : OsPath(file),
                            QProcess::splitCommand(ToQString(params)), folder);
    return;
  }
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
  // Any other file is opened as a file URL by xdg-open when it is found, else by QDesktopServices
  // in a GUI application, else not at all.
  if (!opener.isEmpty())
    QProcess::startDetached(opener, {url.toString()}, folder);
  else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QDesktopServices::openUrl(url);
}

void SetWallpaper(std::string_view fileName, bool tile) {
  RegWriteString("Control Panel\\Desktop", "Wallpaper", std::string(fileName));
  // Both values are written even when the name is empty; only the desktop setting below is skipped
  // then.
  RegWriteString("Control Panel\\Desktop", "TileWallpaper", tile ? "1" : "0");
  // Apply it where the desktop offers a setting for it.
  const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
  if (gsettings.isEmpty() || fileName.empty()) return;
  const QString uri = QUrl::fromLocalFile(QFileInfo(OsPath(fileName)).absoluteFilePath()).toString();
  QProcess::startDetached(gsettings, {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                                      QStringLiteral("picture-uri"), uri});
  // Tiling maps to the "wallpaper" option, and no tiling to "stretched".
  QProcess::startDetached(gsettings, {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                                      QStringLiteral("picture-options"),
                                      tile ? QStringLiteral("wallpaper") : QStringLiteral("stretched")});
}

std::unique_ptr<TJpegImage> BitmapToJpeg(const QImage* bitmap, int quality) {
  // A null image gives no JPEG; otherwise the result holds the encoded bytes together with the
  // quality used.
  if (!bitmap) return nullptr;
  return std::make_unique<TJpegImage>(EncodeJpeg(*bitmap, quality), quality);
}

}  // namespace vedar
