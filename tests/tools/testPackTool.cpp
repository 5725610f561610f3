/*
 * Drives the archive command-line tool through RunPackTool with in-memory output streams, and
 * checks exit codes, what it prints and what it leaves on disk. Each test builds its input folders
 * with TempDir, writes or creates interface.dat in the work folder, then reads back the listing,
 * single files or extracted trees. In these tests exit code 0 goes with success, 1 with a failing
 * archive or file, and 2 with a mistake on the command line. Messages are Russian text on standard
 * error, mostly checked by substring so that the paths inside them do not matter.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sstream>

#include "archiveSupport.h"
#include "testSupport.h"
#include "uPackTool.h"

using namespace vedar;
using namespace vedar::test;

namespace {

// Exit code together with everything the tool wrote to standard output and standard error.
struct ToolRun {
  int rc;
  std::string out, err;
};

// The tool writes to the given streams, not to the process's own, so one test can run it many
// times and check each run on its own.
ToolRun Tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int rc = RunPackTool(args, out, err);
  return {rc, out.str(), err.str()};
}

// toStdString gives UTF-8, the form in which the tool receives paths and names here.
std::string Os(const QString& s) { return s.toStdString(); }

class PackTool : public PackTest {
 protected:
  // src holds the files to pack; work holds the archive and anything loose beside it.
  std::string Archive() const { return Os(work.Os() + "/interface.dat"); }
  TempDir src, work;
};

}  // namespace

TEST_F(PackTool, CreateListCatRoundTrip) {
  src.Write(QStringLiteral("Struct_Main.txt"), "[form]\r\n");
  src.Write(QStringLiteral("Уроки/Ёлка.HTM"), "<p>ёлка</p>");
  src.Write(QStringLiteral("tests/q1.xml"), "<q/>");
  // Two --scramble patterns, one by extension and one by folder; the folder pattern is written in
  // lower case while the folder on disk is "Уроки".
  const ToolRun created = Tool({"create", Archive(), Os(src.Os()), "--scramble", "*.xml", "--scramble",
                            "уроки/*"});
  ASSERT_EQ(created.rc, 0) << created.err;

  const ToolRun listed = Tool({"list", Archive()});
  ASSERT_EQ(listed.rc, 0) << listed.err;
  // The first line is the column header: name, size, offset, hidden.
  EXPECT_EQ(listed.out.substr(0, listed.out.find('\n')), "имя\tразмер\tсмещение\tскрыт");
  // Names are listed in lower case with backslashes; "[form]\r\n" is 8 bytes.
  EXPECT_NE(listed.out.find("struct_main.txt\t8\t15\tнет\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("tests\\q1.xml\t4\t"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("уроки\\ёлка.htm\t"), std::string::npos) << listed.out;
  // Four newlines: the header plus one row for each of the three files.
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 4);
  EXPECT_NE(listed.out.find("\tда\n"), std::string::npos);

  // Lookup ignores case, Cyrillic letters included, and takes backslashes between folders.
  EXPECT_EQ(Tool({"cat", Archive(), "Уроки\\ЁЛКА.htm"}).out, "<p>ёлка</p>");
  EXPECT_EQ(Tool({"cat", Archive(), "TESTS\\Q1.XML"}).out, "<q/>");
  // Archive first, then the disk beside the archive.
  work.Write(QStringLiteral("Loose.txt"), "loose");
  // A name missing from the archive is looked for on disk beside it, also ignoring case: loose.txt
  // finds Loose.txt.
  EXPECT_EQ(Tool({"cat", Archive(), "loose.txt"}).out, "loose");
  // A name found nowhere gives exit code 1, nothing on standard output and one line on standard
  // error.
  const ToolRun missing = Tool({"cat", Archive(), "нет.txt"});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "Не найден файл   нет.txt\n");
}

TEST_F(PackTool, CreateRefusesNamesTheArchiveCannotHold) {
  const std::string before = "previous archive";
  // This earlier archive must survive every refused create; the last line of the test checks its
  // bytes.
  work.Write(QStringLiteral("interface.dat"), before);
  // 130 letters, a separator and 130 more make 261 bytes, over the 255 limit; the other name has
  // characters that windows-1251 cannot hold.
  struct Case {
    QString file;
    const char* says;
  } cases[] = {
      {QStringLiteral("中文.txt"), "имя нельзя записать в кодировке windows-1251"},
      {QString(130, 'a') + '/' + QString(130, 'b'), "имя длиной 261 байт, а можно не больше 255"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh folder with one valid file next to the bad one, so the refusal comes
    // from the bad name alone.
    TempDir bad;
    bad.Write(QStringLiteral("fine.txt"), "ok");
    bad.Write(c.file, "x");
    const ToolRun r = Tool({"create", Archive(), Os(bad.Os())});
    EXPECT_EQ(r.rc, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  TempDir clash;
  // Page.htm and PAGE.htm both become page.htm in the archive, so they clash.
  clash.Write(QStringLiteral("Page.htm"), "1");
  clash.Write(QStringLiteral("PAGE.htm"), "2");
  EXPECT_NE(Tool({"create", Archive(), Os(clash.Os())}).err.find("под одним именем page.htm"),
            std::string::npos);
  TempDir empty;
  const ToolRun noFiles = Tool({"create", Archive(), Os(empty.Os())});
  EXPECT_EQ(noFiles.rc, 1);
  EXPECT_NE(noFiles.err.find("нет файлов"), std::string::npos) << noFiles.err;
  // A path that does not exist is refused as not being a folder.
  const ToolRun noFolder = Tool({"create", Archive(), Os(empty.Os() + "/none")});
  EXPECT_EQ(noFolder.rc, 1);
  EXPECT_NE(noFolder.err.find("none — не папка"), std::string::npos) << noFolder.err;
  // ReadOsFile takes the program's form of a path, hence the ProgramName conversion.
  EXPECT_EQ(ReadOsFile(ProgramName(QString::fromStdString(Archive()))), before);
}

TEST_F(PackTool, BadArchivesGiveAClearMessageAndAnErrorExit) {
  const std::string good = BuildArchive({{"a.txt", "1"}});
  // The cases are a zip signature, a few bytes only, a valid archive with one extra byte at the
  // end, and an archive with no entries, which also counts as a damaged table of contents.
  struct Case {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"PK\3\4 zip", "не архив (неверная подпись)"},
      {"BMA\0", "архив обрезан"},
      {good + "x", "оглавление повреждено"},
      {BuildArchive({}), "оглавление повреждено"},
  };
  for (const Case& c : cases) {
    work.Write(QStringLiteral("interface.dat"), c.bytes);
    for (const char* cmd : {"list", "cat", "extract"}) {
      std::vector<std::string> args = {cmd, Archive()};
      // list takes only the archive, cat a name and extract a target folder: the third argument is
      // pushed for every command, then popped for list.
      args.push_back(std::string(cmd) == "extract" ? Os(work.Os() + "/out") : "a.txt");
      if (std::string(cmd) == "list") args.pop_back();
      const ToolRun r = Tool(args);
      EXPECT_EQ(r.rc, 1) << cmd << " " << c.says;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << cmd << ": " << r.err;
    }
  }
  // A missing archive file fails on opening, before any of its contents are checked.
  const ToolRun none = Tool({"list", Os(work.Os() + "/none.dat")});
  EXPECT_EQ(none.rc, 1);
  EXPECT_NE(none.err.find("vedar-pack: не удаётся открыть "), std::string::npos) << none.err;
}

TEST_F(PackTool, CommandLineMistakesAreRefusedInRussianWithExitCode2) {
  // --help and -h answer with the usage on standard output.
  for (const char* help : {"--help", "-h"}) {
    // Help is the one request that succeeds without a command.
    const ToolRun r = Tool({help});
    EXPECT_EQ(r.rc, 0) << help;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("Использование:\n", 0), 0u) << r.out;
    for (const char* line : {"vedar-pack create АРХИВ.dat ПАПКА [--scramble ШАБЛОН]...", "vedar-pack list АРХИВ",
                             "vedar-pack extract АРХИВ ПАПКА", "vedar-pack cat АРХИВ ИМЯ", "vedar-pack --help"})
      EXPECT_NE(r.out.find(line), std::string::npos) << line;
  }
  // Without arguments: the usage alone, on standard error.
  const ToolRun bare = Tool({});
  // The usage alone, but as an error: code 2 and standard error.
  EXPECT_EQ(bare.rc, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(bare.err.rfind("Использование:\n", 0), 0u) << bare.err;
  // Anything else wrong: one line saying what, then the usage; nothing is read or written.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--frobnicate"}, "vedar-pack: неизвестный ключ --frobnicate\n"},
      {{"-x"}, "vedar-pack: неизвестный ключ -x\n"},
      {{"frobnicate"}, "vedar-pack: неизвестная команда frobnicate\n"},
      {{"--help", "list"}, "vedar-pack: лишний аргумент list после --help\n"},
      {{"list"}, "vedar-pack: команде list нужен АРХИВ\n"},
      {{"list", "a.dat", "b.dat"}, "vedar-pack: лишний аргумент b.dat: команде list нужен только АРХИВ\n"},
      {{"list", "--all", "a.dat"}, "vedar-pack: неизвестный ключ --all у команды list\n"},
      {{"create", "a.dat"}, "vedar-pack: команде create нужны АРХИВ.dat и ПАПКА\n"},
      {{"create", "a.dat", "dir", "--scramble"}, "vedar-pack: --scramble требует шаблона\n"},
      {{"create", "a.dat", "dir", "--squeeze", "*.txt"}, "vedar-pack: неизвестный ключ --squeeze\n"},
      {{"extract", "a.dat"}, "vedar-pack: команде extract нужны АРХИВ и ПАПКА\n"},
      {{"cat", "a.dat", "x.txt", "y.txt"}, "vedar-pack: лишний аргумент y.txt: команде cat нужны только АРХИВ и ИМЯ\n"},
  };
  // Each mistake puts its own line first, checked with rfind at position 0, and the usage after
  // it, with code 2 and nothing on standard output.
  for (const Case& c : cases) {
    const ToolRun r = Tool(c.args);
    EXPECT_EQ(r.rc, 2) << c.says;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Использование:\n"), std::string::npos) << r.err;
  }
  // a.dat is named in the cases above but must not have been created in the current folder.
  EXPECT_FALSE(QFile::exists(QStringLiteral("a.dat")));
}

TEST_F(PackTool, ScrambleMayComeBeforeTheOperands) {
  src.Write(QStringLiteral("a.txt"), "1");
  src.Write(QStringLiteral("b.htm"), "2");
  // Options are taken wherever they stand: here --scramble comes right after the command.
  ASSERT_EQ(Tool({"create", "--scramble", "*.txt", Archive(), Os(src.Os())}).rc, 0);
  const ToolRun listed = Tool({"list", Archive()});
  // Both files are one byte; a.txt matches *.txt and is marked hidden, b.htm is not.
  EXPECT_NE(listed.out.find("a.txt\t1\t"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("\tда\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("b.htm\t1\t"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("\tнет\n"), std::string::npos) << listed.out;
}

TEST_F(PackTool, ExtractNeverWritesOutsideItsFolder) {
  TempDir outside;
  const QString target = work.Os() + "/out";
  QDir().mkpath(target);
  // A link inside the target folder points into another temporary folder, so writing through it
  // would leave the target.
  ASSERT_TRUE(QFile::link(outside.Os(), target + "/link"));
  // The entries try to escape by .., by .. after a folder, by an absolute path, by a drive letter
  // and through the link; dup.txt appears twice, and cut.txt claims 100000 bytes, more than the
  // archive holds.
  work.Write(QStringLiteral("interface.dat"),
             BuildArchive({{"ok\\page.htm", "page", 1},
                           {"..\\..\\escape.txt", "bad"},
                           {"a\\..\\..\\escape2.txt", "bad"},
                           {"/tmp/escape3.txt", "bad"},
                           {"C:\\escape4.txt", "bad"},
                           {"link\\escape5.txt", "bad"},
                           {"dup.txt", "old"},
                           {"dup.txt", "new"},
                           {"cut.txt", "abc", 0, 100000}}));
  const ToolRun r = Tool({"extract", Archive(), Os(target)});
  // Skipped entries make the exit code 1, yet the valid ones are still written.
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("пропущен ..\\..\\escape.txt: имя ведёт за пределы "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("пропущен link\\escape5.txt"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cut.txt: запись выходит за конец архива; записано "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" байт из 100000\n"), std::string::npos) << r.err;
  EXPECT_EQ(ReadOsFile(ProgramName(target + "/ok/page.htm")), "page");
  // For a duplicate name the later entry wins.
  EXPECT_EQ(ReadOsFile(ProgramName(target + "/dup.txt")), "new");
  // Nothing reached the folder the link points to, nor the folder above the target.
  EXPECT_TRUE(QDir(outside.Os()).isEmpty());
  EXPECT_FALSE(QFile::exists(work.Os() + "/escape.txt"));
  EXPECT_FALSE(QFile::exists(work.Os() + "/escape2.txt"));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/escape3.txt")));

  // Listing the same archive still succeeds, marking the earlier dup.txt as replaced and cut.txt
  // as running past the end of the file.
  const ToolRun listed = Tool({"list", Archive()});
  EXPECT_EQ(listed.rc, 0);
  // Both dup.txt entries are 3 bytes, "old" and "new".
  EXPECT_NE(listed.out.find("dup.txt\t3\t"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("\t(заменена более поздней записью)\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("cut.txt\t100000\t"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("\t(выходит за конец файла)\n"), std::string::npos) << listed.out;
}
