/*
 * Checks the step between the program's names, which use backslashes and T1251 text, and the
 * system's paths. It covers absolute names, case-blind lookup of each component, reading a file
 * and replacing one atomically.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "testSupport.h"
#include "uErrors.h"
#include "uOsPath.h"

using namespace vedar;

TEST(OsPath, AbsoluteNames) {
  struct Case { const char* name; bool absolute; } cases[] = {
      {"C:\\prog\\a.txt", true}, {"c:", true}, {"/usr/share", true},
      {"pic\\a.bmp", false}, {"\\pic\\a.bmp", false}, {"", false}, {"a", false}};
  for (const auto& c : cases) EXPECT_EQ(IsAbsoluteName(c.name), c.absolute) << c.name;
}

TEST(OsPath, ComponentsAreFoundWithoutRegardToCase) {
  test::TempDir dir;
  dir.Write(QStringLiteral("Pic/Ёлка.BMP"), "x");
  // The name uses backslashes and a different case in every component, Cyrillic letters included,
  // yet it resolves to the file written above.
  const std::string name = dir.Name() + T1251("PIC\\ёЛКА.bmp");
  EXPECT_TRUE(OsFileExists(name));
  EXPECT_EQ(OsPath(name), dir.Os() + QStringLiteral("/Pic/Ёлка.BMP"));
  EXPECT_EQ(ReadOsFile(name), "x");
  EXPECT_FALSE(OsFileExists(dir.Name() + "pic"));  // a folder is not a file
  EXPECT_TRUE(OsDirectoryExists(dir.Name() + "PIC"));
  EXPECT_FALSE(OsFileExists(dir.Name() + "nope\\a.bmp"));
  // Of names that differ in case only, the first in name order, whatever order the folder has.
  dir.Write(QStringLiteral("Pic/ёлка.bmp"), "y");
  EXPECT_EQ(OsPath(dir.Name() + T1251("pic\\ЁЛКА.BMP")), dir.Os() + QStringLiteral("/Pic/Ёлка.BMP"));
}

TEST(OsPath, ProgramNamesUseBackslashesAndKeepTheRoot) {
  // Only the separators after the first become backslashes, so the root keeps its slash.
  EXPECT_EQ(ProgramName(QStringLiteral("/opt/vedar/Курс")), "/opt\\vedar\\" + T1251("Курс"));
  EXPECT_EQ(ProgramName(std::string_view("pic/a.bmp")), "pic\\a.bmp");
}

TEST(OsPath, UnreadableFileRaises) {
  EXPECT_THROW(ReadOsFile("/nonexistent-folder/none.txt"), EFOpenError);
}

TEST(OsPath, AtomicWriteReplacesWholeOrNothing) {
  test::TempDir dir;
  const QString path = dir.Write(QStringLiteral("journal.htm"), "old");
  EXPECT_TRUE(WriteOsFileAtomically(path, "new content"));
  EXPECT_EQ(ReadOsFile(ProgramName(path)), "new content");
  QString error;
  // A missing folder makes the write fail, and the optional error string is filled with a reason.
  EXPECT_FALSE(WriteOsFileAtomically(dir.Os() + QStringLiteral("/missing/x.htm"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
}
