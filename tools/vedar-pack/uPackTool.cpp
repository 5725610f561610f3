/*
 * Implements the vedar-pack command line. RunPackTool checks the words against a table of four
 * commands and their operand counts, then calls Create, List, Extract or Cat. Create walks a
 * folder, names each file in lower-case windows-1251 with backslashes, and writes the archive
 * through TPackWriter into a QSaveFile. The other three open an archive with OpenArchive, read its
 * records through DatPack and FindInPack, and call ClosePack once done. A refused command line
 * exits with 2 and other failures exit with 1.
 */
#include "uPackTool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <map>

#include "gPack.h"
#include "gPackWriter.h"
#include "uErrors.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uText.h"

namespace vedar {
namespace {

// Everything the tool says to a person is in Russian, as the program's own texts are.
constexpr const char* kUsage =
    "Использование:\n"
    "  vedar-pack create АРХИВ.dat ПАПКА [--scramble ШАБЛОН]...   собрать архив из файлов папки\n"
    "  vedar-pack list АРХИВ   список файлов архива\n"
    "  vedar-pack extract АРХИВ ПАПКА   распаковать архив в папку\n"
    "  vedar-pack cat АРХИВ ИМЯ   вывести один файл (из архива, иначе с диска рядом с ним)\n"
    "  vedar-pack --help   эта справка\n"
    "ШАБЛОН (*.txt, pic/*.bmp) сверяется без учёта регистра с именем файла, а если в нём есть\n"
    "косая черта, то с путём внутри ПАПКИ; подходящие файлы хранятся в архиве в скрытом виде.\n";

// Q and U convert between UTF-8 std::string and QString.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string U(const QString& s) { return s.toStdString(); }

const char* StatusText(PackStatus s) {
  switch (s) {
    case PackStatus::BadSignature: return "не архив (неверная подпись)";
    case PackStatus::ShortHeader: return "архив обрезан (заголовок неполный)";
    case PackStatus::BadDirectory: return "оглавление повреждено (запись выходит за конец файла или записей нет)";
    case PackStatus::Ok: break;
  }
  return "ok";
}

// Opens the archive as the program does, after saying clearly what is wrong with a bad one.
bool OpenArchive(const std::string& archive, std::ostream& err) {
  const QString path = QFileInfo(Q(archive)).absoluteFilePath();
  QFile f(path);
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
    err << "vedar-pack: не удаётся открыть " << archive << "\n";
    return false;
  }
  std::vector<TData> files;
  int64_t dirOffset = 0;
  // Only the status is used here; the offset and records read are dropped, and OpenPack reads the
  // archive again.
  const PackStatus status = ReadPackDirectory(f, dirOffset, files);
  if (status != PackStatus::Ok) {
    err << "vedar-pack: " << archive << ": " << StatusText(status) << "\n";
    return false;
  }
  if (!OpenPack(ProgramName(path))) {
    err << "vedar-pack: не удаётся открыть " << archive << "\n";
    return false;
  }
  return true;
}

// Prints the program's messages as lines on standard error while it lives.
class StderrMessages {
 public:
  // While the object lives, each message becomes one stderr line, with CR and LF turned into
  // spaces and the text converted from windows-1251 to UTF-8. shown_ records that anything was
  // reported, and Cat turns that into a failing exit code.
  explicit StderrMessages(std::ostream& err)
      : handler_([this, &err](const Message& m) {
          std::string line = m.text;
          for (char& c : line)
            if (c == '\r' || c == '\n') c = ' ';
          err << Cp1251ToUtf8(line) << "\n";
          shown_ = true;
        }) {}
  bool Shown() const { return shown_; }

 private:
  // Declared before handler_, so the flag exists before the handler is installed and is still
  // there until the handler is removed.
  bool shown_ = false;
  ScopedMessageHandler handler_;
};

// When wholePath is set, re is matched against the path inside the folder; otherwise it is matched
// against the bare file name.
struct Pattern {
  QRegularExpression re;
  bool wholePath;
};

int Create(const std::string& out, const std::string& folder, const std::vector<std::string>& rawPatterns,
           std::ostream& err) {
  const QString root = QFileInfo(Q(folder)).absoluteFilePath();
  if (!QFileInfo(root).isDir()) {
    err << "vedar-pack: " << folder << " — не папка\n";
    return 1;
  }
  std::vector<Pattern> patterns;
  for (const std::string& p : rawPatterns) {
    QString glob = Q(p);
    // QDir reports relative paths with "/", so a pattern written with "\" is normalised to match
    // them.
    glob.replace('\\', '/');
    QRegularExpression re(QRegularExpression::wildcardToRegularExpression(glob),
                          QRegularExpression::CaseInsensitiveOption);
    patterns.push_back({re, glob.contains('/')});
  }
  // Used to skip the archive itself when it is written inside the folder being packed.
  const QString outAbs = QFileInfo(Q(out)).absoluteFilePath();

  // Stored name -> file, sorted so that the archive is the same for the same folder.
  std::map<std::string, QString> entries;
  std::map<std::string, QString> firstSeen;
  bool failed = false;
  // Hidden files and every subfolder are included. The order the iterator returns them in does not
  // matter, because the map sorts the names.
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (QFileInfo(file).absoluteFilePath() == outAbs) continue;
    const QString rel = QDir(root).relativeFilePath(file);
    bool ok = true;
    std::string name = FromQString(rel, &ok);
    if (!ok) {
      err << "vedar-pack: " << U(rel) << ": имя нельзя записать в кодировке windows-1251\n";
      failed = true;
      continue;
    }
    // A stored name such as "Pic/A.BMP" becomes "pic\a.bmp", so two files that differ only in case
    // collide at the emplace below.
    for (char& c : name)
      if (c == '/') c = '\\';
    name = LowerCase(name);
    // The limit applies to the encoded bytes, after conversion and lowering.
    if (name.size() > 255) {
      err << "vedar-pack: " << U(rel) << ": имя длиной " << name.size()
          << " байт, а можно не больше 255\n";
      failed = true;
      continue;
    }
    // emplace keeps the first file for a name, and the message names both files.
    if (auto [at, inserted] = entries.emplace(name, file); !inserted) {
      err << "vedar-pack: " << U(rel) << " и " << U(QDir(root).relativeFilePath(at->second))
          << " попали бы в архив под одним именем " << Cp1251ToUtf8(name) << "\n";
      failed = true;
    }
  }
  // Every bad name is reported before giving up, so one run lists them all.
  if (failed) return 1;
  if (entries.empty()) {
    err << "vedar-pack: в папке " << folder << " нет файлов, а в архиве нужен хотя бы один\n";
    return 1;
  }

  QSaveFile target(outAbs);
  // Unbuffered: a full disk must fail a write, not leave a short archive for commit to keep.
  if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    err << "vedar-pack: не удаётся записать " << out << ": " << U(target.errorString()) << "\n";
    return 1;
  }
  try {
    TPackWriter writer(target);
    for (const auto& [name, file] : entries) {
      QFile in(file);
      if (!in.open(QIODevice::ReadOnly)) {
        err << "vedar-pack: не удаётся прочитать " << U(file) << "\n";
        // cancelWriting discards what was written, so an existing archive at out is left as it
        // was.
        target.cancelWriting();
        return 1;
      }
      const QByteArray bytes = in.readAll();
      const QString rel = QDir(root).relativeFilePath(file);
      bool scramble = false;
      // A file is scrambled if any pattern matches it.
      for (const Pattern& p : patterns)
        if (p.re.match(p.wholePath ? rel : QFileInfo(rel).fileName()).hasMatch()) scramble = true;
      writer.Add(name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), scramble);
    }
    writer.Finish();
  } catch (const std::length_error&) {
    err << "vedar-pack: " << out << ": архив вышел бы больше 2 ГиБ\n";
    target.cancelWriting();
    return 1;
  } catch (const std::exception& e) {
    // The writer names the system's reason after its own words ("No space left on device").
    constexpr std::string_view kWriteFailed = "write failed: ";
    const std::string what = e.what();
    err << "vedar-pack: не удаётся записать " << out;
    if (what.starts_with(kWriteFailed)) err << ": " << what.substr(kWriteFailed.size());
    err << "\n";
    target.cancelWriting();
    return 1;
  }
  // Only commit replaces out, so a failure here also leaves the old file in place.
  if (!target.commit()) {
    err << "vedar-pack: не удаётся записать " << out << ": " << U(target.errorString()) << "\n";
    return 1;
  }
  return 0;
}

int List(const std::string& archive, std::ostream& out, std::ostream& err) {
  StderrMessages messages(err);
  if (!OpenArchive(archive, err)) return 1;
  const std::vector<TData>& files = *DatPack.Files;
  const int64_t size = DatPack.Stream->size();
  out << "имя\tразмер\tсмещение\tскрыт\n";
  // Each row holds the name, size, offset and whether the record is scrambled (Flag 1), separated
  // by tabs.
  for (size_t i = 0; i < files.size(); ++i) {
    const TData& e = files[i];
    out << Cp1251ToUtf8(e.Name) << "\t" << e.Size << "\t" << e.Offset << "\t"
        << (e.Flag == 1 ? "да" : "нет");
    // FindInPack resolves a name to a single index; any other record with that name is marked as
    // replaced.
    if (FindInPack(e.Name) != static_cast<int>(i)) out << "\t(заменена более поздней записью)";
    // Widened to 64 bits so the sum of offset and size cannot overflow.
    if (int64_t{e.Offset} + e.Size > size) out << "\t(выходит за конец файла)";
    out << "\n";
  }
  ClosePack();
  return 0;
}

// The stored name as a path below the target, or empty when it could leave it.
QString SafeRelativePath(const std::string& stored) {
  // A NUL inside the name is refused along with an empty name.
  if (stored.empty() || stored.find('\0') != std::string::npos) return {};
  QStringList parts;
  // The name is split on both separators. An empty part, from a leading or doubled separator, or
  // ".", "..", or anything with ":" refuses the whole name. For example, "pic\a.bmp" becomes
  // "pic/a.bmp", while "..\x" and "\x" give "".
  for (const QString& part : ToQString(stored).split(QRegularExpression(QStringLiteral("[\\\\/]")))) {
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
        part.contains(':'))
      return {};
    parts << part;
  }
  return parts.join('/');
}

int Extract(const std::string& archive, const std::string& dir, std::ostream& err) {
  StderrMessages messages(err);
  if (!OpenArchive(archive, err)) return 1;
  const std::vector<TData>& files = *DatPack.Files;
  if (!QDir().mkpath(Q(dir))) {
    err << "vedar-pack: не удаётся создать папку " << dir << "\n";
    ClosePack();
    return 1;
  }
  // Taken after mkpath, because canonicalFilePath gives "" for a folder that does not exist.
  const QString root = QFileInfo(Q(dir)).canonicalFilePath();
  int problems = 0;
  auto skip = [&](const TData& e) {
    err << "vedar-pack: пропущен " << Cp1251ToUtf8(e.Name) << ": имя ведёт за пределы " << dir << "\n";
    ++problems;
  };
  for (size_t i = 0; i < files.size(); ++i) {
    const TData& e = files[i];
    if (FindInPack(e.Name) != static_cast<int>(i)) continue;  // a later record replaces it
    const QString rel = SafeRelativePath(e.Name);
    if (rel.isEmpty()) {
      skip(e);
      continue;
    }
    const QString target = root + '/' + rel;
    const QString parent = QFileInfo(target).absolutePath();
    QDir().mkpath(parent);
    // The parent is resolved through links and must be root or lie under it, and the target must
    // not itself be a link. Otherwise the record is skipped.
    const QString canonicalParent = QFileInfo(parent).canonicalFilePath();
    if (canonicalParent.isEmpty() ||
        !(canonicalParent == root || canonicalParent.startsWith(root + '/')) ||
        QFileInfo(target).isSymLink()) {
      skip(e);
      continue;
    }
    TMemoryStream content;
    ExtractFromPack(content, static_cast<int>(i));
    // A short record is still written with the bytes there are, but it counts as a problem.
    if (content.Size() < int64_t{e.Size}) {
      err << "vedar-pack: " << Cp1251ToUtf8(e.Name) << ": запись выходит за конец архива; записано "
          << content.Size() << " байт из " << e.Size << "\n";
      ++problems;
    }
    QString error;
    if (!WriteOsFileAtomically(target, content.Bytes(), &error)) {
      err << "vedar-pack: не удаётся записать " << U(target) << ": " << U(error) << "\n";
      ++problems;
    }
  }
  ClosePack();
  // Records after a problem are still extracted; any problem only changes the exit code to 1.
  return problems == 0 ? 0 : 1;
}

int Cat(const std::string& archive, const std::string& nameUtf8, std::ostream& out, std::ostream& err) {
  bool ok = true;
  // Stored names are windows-1251, so the UTF-8 name is converted first.
  const std::string name = Utf8ToCp1251(nameUtf8, &ok);
  if (!ok) {
    err << "vedar-pack: " << nameUtf8 << ": имя нельзя записать в кодировке windows-1251\n";
    return 1;
  }
  StderrMessages messages(err);
  if (!OpenArchive(archive, err)) return 1;
  int rc = 0;
  try {
    const TPack pack(name);
    out.write(pack.Bytes().data(), static_cast<std::streamsize>(pack.Bytes().size()));
    out.flush();
    // Bytes already written stand, but any message shown while reading makes the exit code 1.
    if (messages.Shown()) rc = 1;
  } catch (const std::exception& e) {
    err << "vedar-pack: не удаётся прочитать " << nameUtf8 << ": " << Cp1251ToUtf8(e.what()) << "\n";
    rc = 1;
  }
  ClosePack();
  return rc;
}

// A word that starts with a dash where a name is expected is an option the tool does not know.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// A refused command line: one line saying what is wrong, then the usage; exit code 2.
int Refuse(const std::string& why, std::ostream& err) {
  err << "vedar-pack: " << why << "\n" << kUsage;
  return 2;
}

}  // namespace

int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& cmd = args[0];
  // Help is accepted only as the sole word.
  if (cmd == "--help" || cmd == "-h") {
    if (args.size() > 1) return Refuse("лишний аргумент " + args[1] + " после " + cmd, err);
    out << kUsage;
    return 0;
  }
  if (IsOption(cmd)) return Refuse("неизвестный ключ " + cmd, err);
  struct Command {
    const char* name;
    size_t operands;
    const char* needs;
  };
  // operands is the exact count each command takes, and needs names them for error messages.
  static const Command kCommands[] = {
      {"create", 2, "АРХИВ.dat и ПАПКА"},
      {"list", 1, "АРХИВ"},
      {"extract", 2, "АРХИВ и ПАПКА"},
      {"cat", 2, "АРХИВ и ИМЯ"},
  };
  // Picks the singular or plural verb form for one operand or more.
  auto Needs = [](const Command& c) { return c.operands == 1 ? " нужен" : " нужны"; };
  const Command* command = nullptr;
  for (const Command& c : kCommands)
    if (cmd == c.name) command = &c;
  if (!command) return Refuse("неизвестная команда " + cmd, err);

  std::vector<std::string> operands;
  std::vector<std::string> patterns;
  // "--scramble" is taken only by create and consumes the next word. Any other dash word is
  // refused, and an extra operand is refused at once. A lone "-" is not an option, so it counts as
  // an operand.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (cmd == "create" && a == "--scramble") {
      if (i + 1 >= args.size()) return Refuse("--scramble требует шаблона", err);
      patterns.push_back(args[++i]);
    } else if (IsOption(a)) {
      return Refuse("неизвестный ключ " + a + (cmd == "create" ? "" : " у команды " + cmd), err);
    } else if (operands.size() == command->operands) {
      return Refuse("лишний аргумент " + a + ": команде " + cmd + Needs(*command) + " только " + command->needs,
                    err);
    } else {
      operands.push_back(a);
    }
  }
  if (operands.size() < command->operands)
    return Refuse("команде " + cmd + Needs(*command) + " " + command->needs, err);
  if (cmd == "create") return Create(operands[0], operands[1], patterns, err);
  if (cmd == "list") return List(operands[0], out, err);
  if (cmd == "extract") return Extract(operands[0], operands[1], err);
  // Reached only for cat, the last command in the table.
  return Cat(operands[0], operands[1], out, err);
}

}  // namespace vedar
