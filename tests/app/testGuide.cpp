// The authoring guide's examples are files of the example courses: a block marked
// "<!-- файл: PATH -->" stands in that file line for line ("…" alone on a line skips lines), and
// every command of a block marked "<!-- команда: COURSE -->" runs on that course without a word.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <filesystem>

#include "uText.h"

namespace {

const QString kSource = QStringLiteral(VEDAR_GUIDE_SOURCE);
const QString kExamples = kSource + QStringLiteral("/docs/examples/");

struct Block {
  int line = 0;        // of the marker in the guide
  QString kind, name;  // "файл" or "команда", and its file or course
  QStringList lines;
};

QStringList Lines(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char('\r'));
  return t.split(QLatin1Char('\n'));
}

QString ReadGuide() {
  QFile f(kSource + QStringLiteral("/docs/authoring.md"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "docs/authoring.md";
  return QString::fromUtf8(f.readAll());
}

std::vector<Block> MarkedBlocks() {
  std::vector<Block> blocks;
  const QStringList guide = Lines(ReadGuide());
  const QString open = QStringLiteral("<!-- "), close = QStringLiteral(" -->");
  for (int i = 0; i < guide.size(); ++i) {
    const QString l = guide[i].trimmed();
    if (!l.startsWith(open) || !l.endsWith(close)) continue;
    const QString body = l.mid(open.size(), l.size() - open.size() - close.size());
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    if (colon < 0) continue;
    Block b{i + 1, body.left(colon).trimmed(), body.mid(colon + 1).trimmed(), {}};
    if (b.kind != QStringLiteral("файл") && b.kind != QStringLiteral("команда")) continue;
    // The fence follows the marker at once.
    EXPECT_TRUE(i + 1 < guide.size() && guide[i + 1].trimmed().startsWith(QStringLiteral("```")))
        << "authoring.md:" << b.line << ": no fenced block after the marker";
    int k = i + 2;
    for (; k < guide.size() && !guide[k].trimmed().startsWith(QStringLiteral("```")); ++k) b.lines << guide[k];
    EXPECT_LT(k, guide.size()) << "authoring.md:" << b.line << ": the block is not closed";
    blocks.push_back(b);
    i = k;
  }
  return blocks;
}

// A file as the course reads it: UTF-8 when it decodes so, else windows-1251.
QStringList ReadCourseFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = vedar::ToQString(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return Lines(text);
}

// Each run of block lines between "…" lines stands in the file unbroken, the runs in order.
bool StandsIn(const QStringList& block, const QStringList& file, QString* missing) {
  std::vector<QStringList> runs(1);
  for (const QString& l : block) {
    if (l.trimmed() == QStringLiteral("…")) runs.emplace_back();
    else runs.back() << l.trimmed();
  }
  int from = 0;
  for (const QStringList& run : runs) {
    if (run.isEmpty()) continue;
    int at = from;
    for (; at + run.size() <= file.size(); ++at) {
      int n = 0;
      while (n < run.size() && file[at + n].trimmed() == run[n]) ++n;
      if (n == run.size()) break;
    }
    if (at + run.size() > file.size()) {
      *missing = run.join(QLatin1Char('\n'));
      return false;
    }
    from = at + static_cast<int>(run.size());
  }
  return true;
}

// The words of a command line; '…' quotes a word with spaces or stars.
QStringList Words(const QString& line) {
  QStringList words;
  QString word;
  bool quoted = false, any = false;
  for (const QChar c : line) {
    if (c == QLatin1Char('\'')) quoted = !quoted, any = true;
    else if (c.isSpace() && !quoted) {
      if (any) words << word;
      word.clear();
      any = false;
    } else word += c, any = true;
  }
  if (any) words << word;
  return words;
}

TEST(Guide, EveryExampleStandsInItsFile) {
  int files = 0;
  for (const Block& b : MarkedBlocks()) {
    if (b.kind != QStringLiteral("файл")) continue;
    ++files;
    const QString path = kExamples + b.name;
    ASSERT_TRUE(QFile::exists(path)) << "authoring.md:" << b.line << ": no file docs/examples/" << b.name.toStdString();
    QString missing;
    EXPECT_TRUE(StandsIn(b.lines, ReadCourseFile(path), &missing))
        << "authoring.md:" << b.line << ": docs/examples/" << b.name.toStdString() << " has no lines\n"
        << missing.toStdString();
  }
  EXPECT_GE(files, 10) << "the guide's examples lost their markers";
}

TEST(Guide, EveryActionExampleRuns) {
  // The program reads the course from the archive beside it: a link to the program in a folder
  // with the packed course.
  QTemporaryDir dir(QStringLiteral(VEDAR_GUIDE_WORK) + QStringLiteral("/guide-XXXXXX"));
  ASSERT_TRUE(dir.isValid());
  const QString program = dir.filePath(QStringLiteral("vedar"));
  std::error_code ec;
  std::filesystem::create_hard_link(VEDAR_GUIDE_PROGRAM, program.toStdString(), ec);
  if (ec) ASSERT_TRUE(QFile::copy(QStringLiteral(VEDAR_GUIDE_PROGRAM), program));
  QString packed;
  int commands = 0;
  for (const Block& b : MarkedBlocks()) {
    if (b.kind != QStringLiteral("команда")) continue;
    if (packed != b.name) {
      QProcess pack;
      pack.start(QStringLiteral(VEDAR_GUIDE_PACK),
                 {QStringLiteral("create"), dir.filePath(QStringLiteral("interface.dat")), kExamples + b.name});
      ASSERT_TRUE(pack.waitForFinished(60000));
      ASSERT_EQ(pack.exitCode(), 0) << pack.readAllStandardError().toStdString();
      packed = b.name;
    }
    for (const QString& line : b.lines) {
      QStringList words = Words(line);
      if (words.isEmpty() || words.first() != QStringLiteral("vedar") || !words.contains(QStringLiteral("--action")))
        continue;
      ++commands;
      words.removeFirst();
      QProcess run;
      run.setWorkingDirectory(dir.path());
      run.start(program, words);
      ASSERT_TRUE(run.waitForFinished(60000)) << line.toStdString();
      const QString err = QString::fromUtf8(run.readAllStandardError());
      const QString out = QString::fromUtf8(run.readAllStandardOutput());
      // A missing page says so in a "message:" line and still ends with 0.
      const bool quiet = err.isEmpty() && !out.startsWith(QStringLiteral("message:")) &&
                         !out.contains(QStringLiteral("\nmessage:"));
      EXPECT_EQ(run.exitCode(), 0) << "authoring.md:" << b.line << ": " << line.toStdString() << "\n"
                                   << out.toStdString() << err.toStdString();
      EXPECT_TRUE(quiet) << "authoring.md:" << b.line << ": " << line.toStdString() << "\n"
                         << out.toStdString() << err.toStdString();
    }
  }
  EXPECT_GE(commands, 3) << "the guide's --action examples lost their markers";
}

}  // namespace
