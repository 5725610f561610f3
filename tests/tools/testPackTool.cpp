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

struct ToolRun {
  int rc;
  std::string out, err;
};

ToolRun Tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int rc = RunPackTool(args, out, err);
  return {rc, out.str(), err.str()};
}

std::string Os(const QString& s) { return s.toStdString(); }

class PackTool : public PackTest {
 protected:
  std::string Archive() const { return Os(work.Os() + "/interface.dat"); }
  TempDir src, work;
};

}  // namespace

TEST_F(PackTool, CreateListCatRoundTrip) {
  src.Write(QStringLiteral("Struct_Main.txt"), "[form]\r\n");
  src.Write(QStringLiteral("Уроки/Ёлка.HTM"), "<p>ёлка</p>");
  src.Write(QStringLiteral("tests/q1.xml"), "<q/>");
  const ToolRun created = Tool({"create", Archive(), Os(src.Os()), "--scramble", "*.xml", "--scramble",
                            "уроки/*"});
  ASSERT_EQ(created.rc, 0) << created.err;

  const ToolRun listed = Tool({"list", Archive()});
  ASSERT_EQ(listed.rc, 0) << listed.err;
  EXPECT_NE(listed.out.find("struct_main.txt\t8\t15\tno\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("tests\\q1.xml\t4\t"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("уроки\\ёлка.htm\t"), std::string::npos) << listed.out;
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 4);
  EXPECT_NE(listed.out.find("\tyes\n"), std::string::npos);

  EXPECT_EQ(Tool({"cat", Archive(), "Уроки\\ЁЛКА.htm"}).out, "<p>ёлка</p>");
  EXPECT_EQ(Tool({"cat", Archive(), "TESTS\\Q1.XML"}).out, "<q/>");
  // Archive first, then the disk beside the archive.
  work.Write(QStringLiteral("Loose.txt"), "loose");
  EXPECT_EQ(Tool({"cat", Archive(), "loose.txt"}).out, "loose");
  const ToolRun missing = Tool({"cat", Archive(), "нет.txt"});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "Не найден файл   нет.txt\n");
}

TEST_F(PackTool, CreateRefusesNamesTheArchiveCannotHold) {
  const std::string before = "previous archive";
  work.Write(QStringLiteral("interface.dat"), before);
  struct Case {
    QString file;
    const char* says;
  } cases[] = {
      {QStringLiteral("中文.txt"), "cannot be written in code page 1251"},
      {QString(130, 'a') + '/' + QString(130, 'b'), "at most 255"},
  };
  for (const Case& c : cases) {
    TempDir bad;
    bad.Write(QStringLiteral("fine.txt"), "ok");
    bad.Write(c.file, "x");
    const ToolRun r = Tool({"create", Archive(), Os(bad.Os())});
    EXPECT_EQ(r.rc, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  TempDir clash;
  clash.Write(QStringLiteral("Page.htm"), "1");
  clash.Write(QStringLiteral("PAGE.htm"), "2");
  EXPECT_NE(Tool({"create", Archive(), Os(clash.Os())}).err.find("both be stored as page.htm"),
            std::string::npos);
  TempDir empty;
  EXPECT_EQ(Tool({"create", Archive(), Os(empty.Os())}).rc, 1);
  EXPECT_EQ(Tool({"create", Archive(), Os(empty.Os() + "/none")}).rc, 1);
  EXPECT_EQ(ReadOsFile(ProgramName(QString::fromStdString(Archive()))), before);
}

TEST_F(PackTool, BadArchivesGiveAClearMessageAndAnErrorExit) {
  const std::string good = BuildArchive({{"a.txt", "1"}});
  struct Case {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"PK\3\4 zip", "not an archive"},
      {"BMA\0", "truncated"},
      {good + "x", "damaged directory"},
      {BuildArchive({}), "damaged directory"},
  };
  for (const Case& c : cases) {
    work.Write(QStringLiteral("interface.dat"), c.bytes);
    for (const char* cmd : {"list", "cat", "extract"}) {
      std::vector<std::string> args = {cmd, Archive()};
      args.push_back(std::string(cmd) == "extract" ? Os(work.Os() + "/out") : "a.txt");
      if (std::string(cmd) == "list") args.pop_back();
      const ToolRun r = Tool(args);
      EXPECT_EQ(r.rc, 1) << cmd << " " << c.says;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << cmd << ": " << r.err;
    }
  }
  EXPECT_EQ(Tool({"list", Os(work.Os() + "/none.dat")}).rc, 1);
  EXPECT_EQ(Tool({"frobnicate"}).rc, 2);
  EXPECT_EQ(Tool({"--frobnicate"}).rc, 2);
  EXPECT_EQ(Tool({}).rc, 2);
  // --help answers with the usage on standard output.
  const ToolRun help = Tool({"--help"});
  EXPECT_EQ(help.rc, 0);
  EXPECT_NE(help.out.find("vedar-pack create"), std::string::npos);
}

TEST_F(PackTool, ExtractNeverWritesOutsideItsFolder) {
  TempDir outside;
  const QString target = work.Os() + "/out";
  QDir().mkpath(target);
  ASSERT_TRUE(QFile::link(outside.Os(), target + "/link"));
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
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("skipped ..\\..\\escape.txt"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("skipped link\\escape5.txt"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cut.txt: reaches past the end"), std::string::npos) << r.err;
  EXPECT_EQ(ReadOsFile(ProgramName(target + "/ok/page.htm")), "page");
  EXPECT_EQ(ReadOsFile(ProgramName(target + "/dup.txt")), "new");
  EXPECT_TRUE(QDir(outside.Os()).isEmpty());
  EXPECT_FALSE(QFile::exists(work.Os() + "/escape.txt"));
  EXPECT_FALSE(QFile::exists(work.Os() + "/escape2.txt"));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/escape3.txt")));
}
