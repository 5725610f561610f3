#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>

#include "archiveSupport.h"
#include "gPackWriter.h"
#include "testSupport.h"
#include "uErrors.h"
#include "uUtils.h"

using namespace vedar;
using namespace vedar::test;

namespace {

const std::string kNotFound = T1251("Не найден файл ") + "\r\n";

class Pack : public PackTest {
 protected:
  // Writes the archive into the temporary folder and opens it.
  bool Open(const std::string& bytes, const QString& name = QStringLiteral("interface.dat")) {
    dir.Write(name, bytes);
    return OpenPack(dir.Name() + FromQString(name));
  }
  std::string Lookup(const std::string& name) { return TPack(name).Bytes(); }

  TempDir dir;
  MessageRecorder messages;
};

}  // namespace

TEST_F(Pack, LastRecordOfANameWinsAndCaseOfTheRequestDoesNotMatter) {
  ASSERT_TRUE(Open(BuildArchive({{"a.txt", "first"}, {"b.txt", "bee"}, {"a.txt", "second"}})));
  EXPECT_EQ(DatPack.Count, 3);
  EXPECT_EQ(FindInPack("A.TXT"), 2);
  EXPECT_EQ(Lookup("A.TXT"), "second");
  // A loose file never overrides an archive entry of the same name.
  dir.Write(QStringLiteral("b.txt"), "disk");
  EXPECT_EQ(Lookup("b.txt"), "bee");
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(Pack, CyrillicNamesAreLowerCasedInCodePage1251) {
  ASSERT_TRUE(Open(BuildArchive({{T1251("уроки\\ёлка.htm"), "x"}})));
  EXPECT_EQ(Lookup(T1251("Уроки\\ЁЛКА.HTM")), "x");
}

TEST_F(Pack, StoredNamesAreComparedExactly) {
  ASSERT_TRUE(Open(BuildArchive({{"Pic.bmp", "archive"}, {"pic\\a.bmp", "backslash"}})));
  EXPECT_EQ(FindInPack("Pic.bmp"), -1);
  // pic.bmp is not in the archive under that exact name: the disk answers.
  dir.Write(QStringLiteral("pic.bmp"), "disk");
  EXPECT_EQ(Lookup("pic.bmp"), "disk");
  // No separator conversion: pic/a.bmp is another name; its disk path uses backslashes.
  EXPECT_EQ(FindInPack("pic/a.bmp"), -1);
  dir.Write(QStringLiteral("pic/a.bmp"), "disk a");
  EXPECT_EQ(Lookup("pic/a.bmp"), "disk a");
  EXPECT_EQ(Lookup("pic\\a.bmp"), "backslash");
}

TEST_F(Pack, AbsoluteRequestsBelowTheBaseAreSearchedByTheirRelativeName) {
  EXPECT_EQ(PackRelativeName("C:\\Prog\\pic\\a.bmp", "C:\\Prog\\"), "pic\\a.bmp");
  EXPECT_EQ(PackRelativeName("D:\\Other\\a.bmp", "C:\\Prog\\"), "\\a.bmp");  // not compared
  EXPECT_EQ(PackRelativeName("pic\\a.bmp", "C:\\Prog\\"), "pic\\a.bmp");
  EXPECT_EQ(PackRelativeName("C:\\a", "C:\\Prog\\"), "C:\\a");  // base longer than the name
  EXPECT_EQ(PackRelativeName("C:\\a", ""), "C:\\a");

  ASSERT_TRUE(Open(BuildArchive({{"pic\\a.bmp", "archived"}})));
  EXPECT_EQ(DatPack.BaseDir, dir.Name());
  EXPECT_EQ(Lookup(dir.Name() + "PIC\\A.bmp"), "archived");
}

TEST_F(Pack, DiskFallbackFindsMixedCaseFilesAndAbsoluteNames) {
  ASSERT_TRUE(Open(BuildArchive({{"x", "x"}})));
  dir.Write(QStringLiteral("Content/Page One.HTM"), "page");
  EXPECT_EQ(Lookup("content\\page one.htm"), "page");
  TempDir elsewhere;
  elsewhere.Write(QStringLiteral("far.txt"), "far");
  EXPECT_EQ(Lookup(elsewhere.Name() + "far.txt"), "far");
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(Pack, MissingFileIsReportedWithTheCallersNameAndGivesEmptyContent) {
  ASSERT_TRUE(Open(BuildArchive({{"a.txt", "a"}})));
  EXPECT_EQ(Lookup("Pic\\None.bmp"), "");
  EXPECT_EQ(Lookup("Pic\\None.bmp"), "");
  // The name as the system writes it.
  EXPECT_EQ(messages.texts, (std::vector<std::string>{kNotFound + "Pic/None.bmp", kNotFound + "Pic/None.bmp"}));
  TMemoryStream untouched;
  untouched.Assign("keep");
  LoadFileToStream(untouched, "");
  EXPECT_EQ(untouched.Bytes(), "keep");
  EXPECT_EQ(messages.texts.size(), 2u);
}

TEST_F(Pack, ScrambledEntriesAreDescrambled) {
  ASSERT_TRUE(Open(BuildArchive({{"s.txt", "secret text", 1}, {"e.txt", "", 1}, {"p.txt", "plain", 7}})));
  EXPECT_EQ(Lookup("s.txt"), "secret text");
  EXPECT_EQ(Lookup("e.txt"), "");
  EXPECT_EQ(Lookup("p.txt"), "plain");  // any flag but 1 is plain
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(Pack, DirectoryEdgeCases) {
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
    int count;
  };
  const std::string good = BuildArchive({{"a", "1"}, {"b", "2"}});
  const Case cases[] = {
      {"zero-length file", "", true, 0},
      {"sound archive", good, true, 2},
      {"directory offset at the end of the file", BuildArchive({}), false, 0},
      {"stray byte after the last record", good + "x", false, 0},
      {"record runs past the end", good.substr(0, good.size() - 1), false, 0},
      {"negative directory offset", BuildArchive({{"a", "1"}}, -5), false, 0},
      {"directory offset past the end", BuildArchive({{"a", "1"}}, 1 << 20), false, 0},
      {"header only", good.substr(0, 15), false, 0},
      {"shorter than the header", "BMA\1", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Open(c.bytes), c.opens) << c.what;
    EXPECT_EQ(DatPack.Count, c.count) << c.what;
    EXPECT_EQ(DatPack.Files != nullptr, c.opens) << c.what;
  }
  EXPECT_TRUE(messages.texts.empty()) << "a damaged directory fails silently";
}

TEST_F(Pack, WrongSignatureIsReportedOnce) {
  const std::string signature = T1251("Неверная сигнатура архива");
  EXPECT_FALSE(Open("PK\3\4 not an archive at all"));
  EXPECT_FALSE(Open("BX"));  // short, and already wrong
  EXPECT_FALSE(Open("BM"));  // short, but what it has is right: no message
  EXPECT_EQ(messages.texts, (std::vector<std::string>{signature, signature}));
  EXPECT_EQ(DatPack.FileName, "");
}

TEST_F(Pack, EntriesReachingPastTheEndYieldOnlyTheBytesThatExist) {
  const std::string bytes = BuildArchive({{"whole", "0123456789"},
                                          {"long", "abc", 0, 1000000},
                                          {"far", "abc", 0, std::nullopt, 0x7FFFFFF0},
                                          {"huge", "abc", 1, 0xFFFFFFFF, 0xFFFFFFF0}});
  ASSERT_TRUE(Open(bytes));
  EXPECT_EQ(Lookup("whole"), "0123456789");
  // "long" starts at its data and runs on through the rest of the file.
  EXPECT_EQ(Lookup("long"), bytes.substr(25));
  EXPECT_EQ(Lookup("far"), "");
  EXPECT_EQ(Lookup("huge"), "");
  TMemoryStream dest;
  ExtractFromPack(dest, -1);
  ExtractFromPack(dest, 99);
  EXPECT_EQ(dest.Size(), 0);
}

TEST_F(Pack, AliasesRedirectALookup) {
  ASSERT_TRUE(Open(BuildArchive({{"new.htm", "new"}, {"old.htm", "old"}})));
  DatPack.Aliases->push_back("old.htm=new.htm");
  DatPack.Aliases->push_back("other.htm=");
  EXPECT_EQ(Lookup("OLD.HTM"), "new");
  EXPECT_FALSE(PackFileExists("other.htm"));  // aliases are not consulted here
  EXPECT_EQ(Lookup("other.htm"), "");
  EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(Pack, ClosingSendsLookupsToTheDisk) {
  ASSERT_TRUE(Open(BuildArchive({{"a.txt", "archive"}})));
  const std::string base = DatPack.BaseDir;
  ClosePack();
  ClosePack();  // safe when nothing is open
  EXPECT_EQ(DatPack.FileName, "");
  EXPECT_EQ(DatPack.BaseDir, base);
  EXPECT_NE(DatPack.Aliases, nullptr);
  EXPECT_EQ(FindInPack("a.txt"), -1);
  EXPECT_EQ(Lookup("a.txt"), "");
  EXPECT_EQ(messages.texts, std::vector<std::string>{kNotFound + "a.txt"});
  dir.Write(QStringLiteral("a.txt"), "disk");
  EXPECT_EQ(Lookup("a.txt"), "disk");
}

TEST_F(Pack, OpeningStatesAndReopening) {
  EXPECT_EQ(FindInPack("a"), -1);  // nothing was ever opened
  ASSERT_TRUE(Open(BuildArchive({{"a", "1"}})));
  const std::string path = DatPack.FileName;
  // A missing archive leaves the open one open, with the program folder as base.
  EXPECT_FALSE(OpenPack(dir.Name() + "missing.dat"));
  EXPECT_EQ(DatPack.FileName, path);
  EXPECT_EQ(DatPack.BaseDir, ProgramDir());
  EXPECT_EQ(FindInPack("a"), 0);
  // Reopening the same archive reads its directory afresh.
  EXPECT_TRUE(OpenPack(path));
  EXPECT_TRUE(OpenPack(path));
  EXPECT_EQ(DatPack.Count, 1);
  EXPECT_EQ(DatPack.Files->size(), 1u);
  EXPECT_EQ(DatPack.DataStart, 15);
  // Another, damaged archive closes the first.
  EXPECT_FALSE(Open(BuildArchive({}), QStringLiteral("bad.dat")));
  EXPECT_EQ(FindInPack("a"), -1);
  EXPECT_EQ(DatPack.FileName, "");
}

TEST_F(Pack, PackFileExists) {
  ASSERT_TRUE(Open(BuildArchive({{"in\\pack.txt", "x"}})));
  EXPECT_FALSE(PackFileExists(""));
  EXPECT_TRUE(PackFileExists("IN\\Pack.txt"));
  EXPECT_FALSE(PackFileExists("in/pack.txt"));
  // An absolute name absent from disk whose relative form is in the archive.
  EXPECT_TRUE(PackFileExists(dir.Name() + "in\\pack.txt"));
  EXPECT_FALSE(PackFileExists(dir.Name() + "in\\none.txt"));
  dir.Write(QStringLiteral("disk.txt"), "d");
  EXPECT_TRUE(PackFileExists(dir.Name() + "disk.txt"));
  // A relative name found only on disk is looked for under the program folder, not the base.
  EXPECT_FALSE(PackFileExists("disk.txt"));
  // The test program itself lies in the program folder.
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  EXPECT_TRUE(PackFileExists(FromQString(self)));
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(Pack, WriterOutputIsReadBack) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  TPackWriter writer(buffer);
  writer.Add(T1251("тест\\вопрос.xml"), "<q/>", true);
  writer.Add("a.txt", "", false);
  writer.Add("a.txt", "replaced", false);
  EXPECT_THROW(writer.Add(std::string(256, 'n'), "x", false), std::invalid_argument);
  writer.Finish();
  const std::string bytes = buffer.data().toStdString();
  EXPECT_EQ(bytes.substr(0, 3), "BMA");
  ASSERT_TRUE(Open(bytes));
  EXPECT_EQ(DatPack.Count, 3);
  EXPECT_EQ((*DatPack.Files)[0].Flag, 1);
  EXPECT_EQ(Lookup(T1251("ТЕСТ\\Вопрос.xml")), "<q/>");
  EXPECT_EQ(Lookup("a.txt"), "replaced");

  QBuffer empty;
  empty.open(QIODevice::ReadWrite);
  TPackWriter none(empty);
  EXPECT_THROW(none.Finish(), std::logic_error);
}
