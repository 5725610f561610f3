/*
 * Tests how TPakIniFile parses INI text and how it reads a file through the archive lookup. They
 * check section order when a section name repeats, case-insensitive lookup in which the last
 * duplicate wins, which lines are stored and how they are trimmed, and that a zero byte ends the
 * text. Most tests parse the shared kStructure text, while IniFromPack opens a built archive
 * before its test.
 */
#include <gtest/gtest.h>

#include "archiveSupport.h"
#include "testSupport.h"
#include "uIniFiles.h"

using namespace vedar;
using namespace vedar::test;

namespace {

// The text mixes CRLF, lone LF and lone CR endings, and has a line before any section, a comment,
// a blank line, a padded header, an unclosed bracket, a key with no name and a value that holds
// '='.
const char* kStructure =
    "before=invisible\r\n"
    "[form]\r\n"
    "  caption  =  Главное окно  \r\n"
    "; a comment\r\n"
    "\r\n"
    "color = FF0000\n"
    "Color=00FF00\r"
    "plain line  \r\n"
    "[ btn1 ]\r\n"
    "action=go_examen\r\n"
    "hint=\"quoted\"\r\n"
    "[broken\r\n"
    "=no name\r\n"
    "[Btn1]\r\n"
    "action=go_diary\r\n"
    "expr=a=b\r\n";

}  // namespace

TEST(IniFile, SectionsKeepTheirOrderAndRepeat) {
  const TPakIniFile ini = TPakIniFile::FromText(T1251(kStructure));
  TStringList sections;
  ini.ReadSections(sections);
  // Both "btn1" and "Btn1" are listed, in file order, and the padded "[ btn1 ]" comes back
  // trimmed, while "[broken" does not count as a section.
  EXPECT_EQ(sections, (TStringList{"form", "btn1", "Btn1"}));
}

TEST(IniFile, LastDuplicateWinsAndNamesIgnoreCase) {
  const TPakIniFile ini = TPakIniFile::FromText(T1251(kStructure));
  EXPECT_EQ(ini.ReadString("FORM", "COLOR", "none"), "00FF00");
  EXPECT_EQ(ini.ReadString("form", "caption", ""), T1251("Главное окно"));
  // The later "[Btn1]" section answers for the whole name, and the keys of the earlier one are not
  // merged in, so "hint" falls back to its default.
  EXPECT_EQ(ini.ReadString("BTN1", "action", ""), "go_diary");  // the second btn1
  EXPECT_EQ(ini.ReadString("btn1", "hint", "x"), "x");          // only in the first btn1
  // The value is split at the first '=' only.
  EXPECT_EQ(ini.ReadString("btn1", "expr", ""), "a=b");
  // A line before the first header belongs to no section, and a line without '=' is never a key.
  EXPECT_EQ(ini.ReadString("form", "before", "default"), "default");
  EXPECT_EQ(ini.ReadString("form", "plain line", "default"), "default");
  EXPECT_EQ(ini.ReadString("none", "x", "default"), "default");
}

TEST(IniFile, LinesAreStoredTrimmedWithUnbracketedLinesKept) {
  const TPakIniFile ini = TPakIniFile::FromText(T1251(kStructure));
  TStringList values;
  ini.ReadSectionValues("form", values);
  EXPECT_EQ(values, (TStringList{T1251("caption=Главное окно"), "color=FF0000", "Color=00FF00",
                                 "plain line"}));
  // The list is filled with "stale" first to show that ReadSection replaces the list rather than
  // appending; "plain line" yields an empty name.
  TStringList names = {"stale"};
  ini.ReadSection("form", names);
  EXPECT_EQ(names, (TStringList{"caption", "color", "Color", ""}));

  // "[broken" is not a header, so it and "=no name" stay lines of btn1, and the quotes are kept in
  // the value.
  const TPakIniFile first = TPakIniFile::FromText("[btn1]\nhint=\"quoted\"\n[broken\n=no name\n");
  first.ReadSectionValues("btn1", values);
  EXPECT_EQ(values, (TStringList{"hint=\"quoted\"", "[broken", "=no name"}));
  EXPECT_EQ(first.ReadString("btn1", "hint", ""), "\"quoted\"");
  // The reused list is emptied for a missing section.
  ini.ReadSectionValues("missing", values);
  EXPECT_TRUE(values.empty());
}

TEST(IniFile, TextEndsAtAZeroByte) {
  const std::string text = std::string("[a]\nk=1\n") + '\0' + "[b]\nk=2\n";
  TStringList sections;
  TPakIniFile::FromText(text).ReadSections(sections);
  EXPECT_EQ(sections, TStringList{"a"});
}

class IniFromPack : public PackTest {};

TEST_F(IniFromPack, ReadsThroughTheLookupAndIsEmptyWhenMissing) {
  TempDir dir;
  dir.Write(QStringLiteral("interface.dat"), BuildArchive({{"struct_main.txt", "[form]\r\nwidth=640\r\n"}}));
  ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
  // The request's case differs from the stored lower-case name.
  EXPECT_EQ(TPakIniFile("Struct_Main.txt").ReadString("form", "width", ""), "640");

  MessageRecorder messages;
  const TPakIniFile missing("struct_none.txt");
  TStringList sections;
  missing.ReadSections(sections);
  EXPECT_TRUE(sections.empty());
  // A missing file gives exactly one message and an ini with no sections.
  EXPECT_EQ(messages.texts.size(), 1u);
}
