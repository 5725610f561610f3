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

constexpr const char* kUsage =
    "usage: vedar-pack create OUT.dat FOLDER [--scramble PATTERN]...\n"
    "       vedar-pack list ARCHIVE\n"
    "       vedar-pack extract ARCHIVE DIR\n"
    "       vedar-pack cat ARCHIVE NAME\n"
    "PATTERN is a wildcard (*.txt, pic/*.bmp) matched without regard to case against the\n"
    "file's name, or against its path inside FOLDER when it holds a separator.\n";

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string U(const QString& s) { return s.toStdString(); }

const char* StatusText(PackStatus s) {
  switch (s) {
    case PackStatus::BadSignature: return "not an archive (bad signature)";
    case PackStatus::ShortHeader: return "truncated archive (header incomplete)";
    case PackStatus::BadDirectory: return "damaged directory (a record runs past the end, or none)";
    case PackStatus::Ok: break;
  }
  return "ok";
}

// Opens the archive as the program does, after saying clearly what is wrong with a bad one.
bool OpenArchive(const std::string& archive, std::ostream& err) {
  const QString path = QFileInfo(Q(archive)).absoluteFilePath();
  QFile f(path);
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
    err << "vedar-pack: cannot open " << archive << "\n";
    return false;
  }
  std::vector<TData> files;
  int64_t dirOffset = 0;
  const PackStatus status = ReadPackDirectory(f, dirOffset, files);
  if (status != PackStatus::Ok) {
    err << "vedar-pack: " << archive << ": " << StatusText(status) << "\n";
    return false;
  }
  if (!OpenPack(ProgramName(path))) {
    err << "vedar-pack: cannot open " << archive << "\n";
    return false;
  }
  return true;
}

// Prints the program's messages as lines on standard error while it lives.
class StderrMessages {
 public:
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
  bool shown_ = false;
  ScopedMessageHandler handler_;
};

struct Pattern {
  QRegularExpression re;
  bool wholePath;
};

int Create(const std::string& out, const std::string& folder, const std::vector<std::string>& rawPatterns,
           std::ostream& err) {
  const QString root = QFileInfo(Q(folder)).absoluteFilePath();
  if (!QFileInfo(root).isDir()) {
    err << "vedar-pack: " << folder << " is not a folder\n";
    return 1;
  }
  std::vector<Pattern> patterns;
  for (const std::string& p : rawPatterns) {
    QString glob = Q(p);
    glob.replace('\\', '/');
    QRegularExpression re(QRegularExpression::wildcardToRegularExpression(glob),
                          QRegularExpression::CaseInsensitiveOption);
    patterns.push_back({re, glob.contains('/')});
  }
  const QString outAbs = QFileInfo(Q(out)).absoluteFilePath();

  // Stored name -> file, sorted so that the archive is the same for the same folder.
  std::map<std::string, QString> entries;
  std::map<std::string, QString> firstSeen;
  bool failed = false;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (QFileInfo(file).absoluteFilePath() == outAbs) continue;
    const QString rel = QDir(root).relativeFilePath(file);
    bool ok = true;
    std::string name = FromQString(rel, &ok);
    if (!ok) {
      err << "vedar-pack: " << U(rel) << ": the name cannot be written in code page 1251\n";
      failed = true;
      continue;
    }
    for (char& c : name)
      if (c == '/') c = '\\';
    name = LowerCase(name);
    if (name.size() > 255) {
      err << "vedar-pack: " << U(rel) << ": the name is " << name.size()
          << " bytes long; at most 255 are allowed\n";
      failed = true;
      continue;
    }
    if (auto [at, inserted] = entries.emplace(name, file); !inserted) {
      err << "vedar-pack: " << U(rel) << " and " << U(QDir(root).relativeFilePath(at->second))
          << " would both be stored as " << Cp1251ToUtf8(name) << "\n";
      failed = true;
    }
  }
  if (failed) return 1;
  if (entries.empty()) {
    err << "vedar-pack: " << folder << " holds no files; an archive needs at least one\n";
    return 1;
  }

  QSaveFile target(outAbs);
  // Unbuffered: a full disk must fail a write, not leave a short archive for commit to keep.
  if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    err << "vedar-pack: cannot write " << out << ": " << U(target.errorString()) << "\n";
    return 1;
  }
  try {
    TPackWriter writer(target);
    for (const auto& [name, file] : entries) {
      QFile in(file);
      if (!in.open(QIODevice::ReadOnly)) {
        err << "vedar-pack: cannot read " << U(file) << "\n";
        target.cancelWriting();
        return 1;
      }
      const QByteArray bytes = in.readAll();
      const QString rel = QDir(root).relativeFilePath(file);
      bool scramble = false;
      for (const Pattern& p : patterns)
        if (p.re.match(p.wholePath ? rel : QFileInfo(rel).fileName()).hasMatch()) scramble = true;
      writer.Add(name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), scramble);
    }
    writer.Finish();
  } catch (const std::exception& e) {
    err << "vedar-pack: " << out << ": " << e.what() << "\n";
    target.cancelWriting();
    return 1;
  }
  if (!target.commit()) {
    err << "vedar-pack: cannot write " << out << ": " << U(target.errorString()) << "\n";
    return 1;
  }
  return 0;
}

int List(const std::string& archive, std::ostream& out, std::ostream& err) {
  StderrMessages messages(err);
  if (!OpenArchive(archive, err)) return 1;
  const std::vector<TData>& files = *DatPack.Files;
  const int64_t size = DatPack.Stream->size();
  out << "name\tsize\toffset\tscrambled\n";
  for (size_t i = 0; i < files.size(); ++i) {
    const TData& e = files[i];
    out << Cp1251ToUtf8(e.Name) << "\t" << e.Size << "\t" << e.Offset << "\t"
        << (e.Flag == 1 ? "yes" : "no");
    if (FindInPack(e.Name) != static_cast<int>(i)) out << "\t(replaced by a later record)";
    if (int64_t{e.Offset} + e.Size > size) out << "\t(reaches past the end of the file)";
    out << "\n";
  }
  ClosePack();
  return 0;
}

// The stored name as a path below the target, or empty when it could leave it.
QString SafeRelativePath(const std::string& stored) {
  if (stored.empty() || stored.find('\0') != std::string::npos) return {};
  QStringList parts;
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
    err << "vedar-pack: cannot create " << dir << "\n";
    ClosePack();
    return 1;
  }
  const QString root = QFileInfo(Q(dir)).canonicalFilePath();
  int problems = 0;
  auto skip = [&](const TData& e) {
    err << "vedar-pack: skipped " << Cp1251ToUtf8(e.Name) << ": the name would leave " << dir << "\n";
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
    const QString canonicalParent = QFileInfo(parent).canonicalFilePath();
    if (canonicalParent.isEmpty() ||
        !(canonicalParent == root || canonicalParent.startsWith(root + '/')) ||
        QFileInfo(target).isSymLink()) {
      skip(e);
      continue;
    }
    TMemoryStream content;
    ExtractFromPack(content, static_cast<int>(i));
    if (content.Size() < int64_t{e.Size}) {
      err << "vedar-pack: " << Cp1251ToUtf8(e.Name) << ": reaches past the end of the archive; "
          << content.Size() << " of " << e.Size << " bytes written\n";
      ++problems;
    }
    QString error;
    if (!WriteOsFileAtomically(target, content.Bytes(), &error)) {
      err << "vedar-pack: cannot write " << U(target) << ": " << U(error) << "\n";
      ++problems;
    }
  }
  ClosePack();
  return problems == 0 ? 0 : 1;
}

int Cat(const std::string& archive, const std::string& nameUtf8, std::ostream& out, std::ostream& err) {
  bool ok = true;
  const std::string name = Utf8ToCp1251(nameUtf8, &ok);
  if (!ok) {
    err << "vedar-pack: " << nameUtf8 << ": the name cannot be written in code page 1251\n";
    return 1;
  }
  StderrMessages messages(err);
  if (!OpenArchive(archive, err)) return 1;
  int rc = 0;
  try {
    const TPack pack(name);
    out.write(pack.Bytes().data(), static_cast<std::streamsize>(pack.Bytes().size()));
    out.flush();
    if (messages.Shown()) rc = 1;
  } catch (const std::exception& e) {
    err << "vedar-pack: " << Cp1251ToUtf8(e.what()) << "\n";
    rc = 1;
  }
  ClosePack();
  return rc;
}

}  // namespace

int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& cmd = args[0];
  if ((cmd == "--help" || cmd == "-h") && args.size() == 1) {
    out << kUsage;
    return 0;
  }
  if (cmd == "create" && args.size() >= 3) {
    std::vector<std::string> patterns;
    for (size_t i = 3; i < args.size(); ++i) {
      if (args[i] != "--scramble" || i + 1 >= args.size()) {
        err << kUsage;
        return 2;
      }
      patterns.push_back(args[++i]);
    }
    return Create(args[1], args[2], patterns, err);
  }
  if (cmd == "list" && args.size() == 2) return List(args[1], out, err);
  if (cmd == "extract" && args.size() == 3) return Extract(args[1], args[2], err);
  if (cmd == "cat" && args.size() == 3) return Cat(args[1], args[2], out, err);
  err << kUsage;
  return 2;
}

}  // namespace vedar
