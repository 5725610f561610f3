/*
 * Unit tests that pin down, on fixed inputs, how the string, value, path and system helpers
 * behave. The cutting helpers both return a piece and shorten the string passed in, so repeated
 * calls walk a delimited list. Value parsers throw EConvertError on bad text. The path helpers
 * treat "\" and "/" as folder separators and resolve ".." against a base. The System tests read
 * special folders and drives, write and read desktop registry values and encode a JPEG file, so
 * they depend on the machine that runs them.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QProgressBar>
#include <QWidget>
#include <climits>

#include "testSupport.h"
#include "uErrors.h"
#include "uRegistry.h"
#include "uUtils.h"

using namespace vedar;

// CutAtFirst returns the text before the first delimiter and removes that text and the delimiter
// from s. Once s is empty, each further call returns "". A two-character delimiter such as ";;" is
// removed whole.
TEST(Cutting, CutAtFirstWalksAStarList) {
  std::string s = "open*page.htm*2";
  EXPECT_EQ(CutAtFirst(s, "*"), "open");
  EXPECT_EQ(CutAtFirst(s, "*"), "page.htm");
  EXPECT_EQ(CutAtFirst(s, "*"), "2");
  EXPECT_EQ(s, "");
  EXPECT_EQ(CutAtFirst(s, "*"), "");
  std::string multi = "a;;b";
  EXPECT_EQ(CutAtFirst(multi, ";;"), "a");
  EXPECT_EQ(multi, "b");
}

// CutAtLast returns the tail with its delimiter (" three") and leaves the head in s. With no
// delimiter, the whole text is returned and s is emptied.
TEST(Cutting, CutAtLastAndLastPos) {
  std::string s = "one two three";
  EXPECT_EQ(CutAtLast(s, " "), " three");
  EXPECT_EQ(s, "one two");
  std::string none = "abc";
  EXPECT_EQ(CutAtLast(none, "*"), "abc");
  EXPECT_EQ(none, "");

  EXPECT_EQ(LastPos("a", "abc"), 0);  // only at the first position: never tried
  // The expected values are the ones these cases fix. "b", "cb" and "ab" all give 4 for a last
  // match at the end of the text. A match only at the first character, no match, an empty needle
  // and a needle longer than the text all give 0.
  EXPECT_EQ(LastPos("b", "abcb"), 4);
  EXPECT_EQ(LastPos("cb", "abcb"), 4);
  EXPECT_EQ(LastPos("ab", "abab"), 4);
  EXPECT_EQ(LastPos("ab", "abxx"), 0);
  EXPECT_EQ(LastPos("abcde", "abc"), 0);
  EXPECT_EQ(LastPos("", "abc"), 0);
}

// TextBefore stops at the first "=" and gives the whole text when there is none. CutHead(n, s)
// takes at most n characters, so 10 on a four-character rest takes all of it.
TEST(Cutting, HeadsAndBefore) {
  EXPECT_EQ(TextBefore("a=b=c", "="), "a");
  EXPECT_EQ(TextBefore("abc", "="), "abc");
  std::string s = "abcdef";
  EXPECT_EQ(CutHead(2, s), "ab");
  EXPECT_EQ(s, "cdef");
  EXPECT_EQ(CutHead(10, s), "cdef");
  EXPECT_EQ(s, "");
}

// A text whose length reaches the limit is cut. The seven-letter word becomes six letters with
// limit 7 and stays whole with limit 8. A limit of 0 leaves the text unchanged, and the two-word
// phrase with limit 9 becomes its first word followed by "...".
TEST(Cutting, ShortenText) {
  EXPECT_EQ(ShortenText(T1251("Открыть учебник"), 9), T1251("Открыть..."));
  EXPECT_EQ(ShortenText(T1251("Учебник"), 7), T1251("Учебни"));
  EXPECT_EQ(ShortenText(T1251("Учебник"), 8), T1251("Учебник"));
  EXPECT_EQ(ShortenText(T1251("Учебник"), 0), T1251("Учебник"));
  EXPECT_EQ(ShortenText(T1251("Учебник"), -1), "");  // a negative length keeps nothing
  EXPECT_EQ(ShortenText(T1251("Учебник"), INT_MIN), "");
}

// In these cases a false last argument finds the text anywhere in an entry regardless of case, and
// true finds only entries that begin with it, still regardless of case. A start index past the
// end, or an empty list, gives -1. The bar ends at 2 after the hit at index 1.
TEST(Cutting, FindInListAndListNames) {
  const TStringList list = {T1251("Алгебра"), T1251("Геометрия"), T1251("Начала алгебры")};
  EXPECT_EQ(FindInList(list, T1251("АЛГЕБР"), 0, nullptr, false), 0);
  EXPECT_EQ(FindInList(list, T1251("АЛГЕБР"), 1, nullptr, false), 2);
  EXPECT_EQ(FindInList(list, T1251("алгебр"), 1, nullptr, true), -1);
  EXPECT_EQ(FindInList(list, "x", 5, nullptr, false), -1);
  EXPECT_EQ(FindInList({}, "x", 0, nullptr, false), -1);
  QProgressBar bar;
  bar.setRange(0, 10);
  EXPECT_EQ(FindInList(list, T1251("геом"), 0, &bar, true), 1);
  EXPECT_EQ(bar.value(), 2);

  // ListNames appends the text before the first "=" of each entry and keeps what names already
  // held. An entry without "=" adds an empty name.
  TStringList names = {"keep"};
  ListNames({"a=1", "plain", "b=2=3"}, names);
  EXPECT_EQ(names, (TStringList{"keep", "a", "", "b"}));
}

// Leading and trailing spaces are ignored, and "true" matches in any case. Text that is neither a
// true nor a false form, such as "yes" or "", gives the fallback.
TEST(Values, TextToBool) {
  struct Case { const char* text; bool fallback; bool expected; } cases[] = {
      {" TRUE ", false, true}, {"1", false, true},  {"false", true, false},
      {"0", true, false},      {"yes", true, true}, {"yes", false, false}, {"", true, true}};
  for (const auto& c : cases) EXPECT_EQ(TextToBool(c.text, c.fallback), c.expected) << c.text;
  EXPECT_EQ(BoolToText(true), "1");
  EXPECT_EQ(BoolToText(false), "0");
  EXPECT_TRUE(IsEven(-2));
  EXPECT_FALSE(IsEven(3));
}

// After "#", six digits are read as RR GG BB and stored as 0xBBGGRR, so "#123456" gives 0x563412.
// Bare digits and "$" are taken as written. "#FFF" is not expanded to six digits, and "#12345678"
// keeps only its first six digits.
TEST(Values, HexToColorReadsHtmlAndBareOrders) {
  struct Case { const char* text; TColor expected; } cases[] = {
      {"#FF0000", 0x0000FF}, {"0000FF", 0x0000FF}, {"#00FF00", 0x00FF00},
      {"#FFF", 0xFFF},       {"$10", 0x10},        {"#123456", 0x563412},
      {"#12345678", 0x563412}};
  for (const auto& c : cases) EXPECT_EQ(HexToColor(c.text), c.expected) << c.text;
  for (const char* bad : {"", "#", "red", "12G", "$", "123456789"})
    EXPECT_THROW(HexToColor(bad), EConvertError) << bad;
  // The first and third digit pairs are swapped and anything past six digits is dropped. Text
  // shorter than six digits is returned unchanged.
  EXPECT_EQ(SwapColorHex("AABBCC"), "CCBBAA");
  EXPECT_EQ(SwapColorHex("AABBCCDD"), "CCBBAA");
  EXPECT_EQ(SwapColorHex("ABCDE"), "ABCDE");
}

// A leading space, a sign and a "$" hex prefix are accepted. Trailing letters, a decimal point, a
// lone sign or prefix, and values outside int range such as 2147483648 are rejected.
TEST(Values, StrToIntRejectsWhatIsNotANumber) {
  EXPECT_EQ(StrToInt("12"), 12);
  EXPECT_EQ(StrToInt(" -7"), -7);
  EXPECT_EQ(StrToInt("$1F"), 31);
  EXPECT_EQ(StrToInt("-2147483648"), -2147483648);
  for (const char* bad : {"", "-", "12a", "1.5", "2147483648", "$"})
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
}

// The spec is fields separated by "*": family, size, a third field read as a colour, then style
// letters. An empty field leaves its part as it was. A style field replaces every style, so "u"
// clears bold. A negative size sets a pixel height instead of a point size.
TEST(Values, ParseFontSpec) {
  QFont font(QStringLiteral("Serif"), 9);
  font.setBold(true);
  TColor color = 0x123;
  ParseFontSpec(font, color, "Arial*12");
  EXPECT_EQ(font.family(), QStringLiteral("Arial"));
  EXPECT_EQ(font.pointSize(), 12);
  EXPECT_TRUE(font.bold());
  EXPECT_EQ(color, 0x123u);

  const QFont before = font;
  ParseFontSpec(font, color, "***");
  EXPECT_EQ(font, before);
  EXPECT_EQ(color, 0x123u);

  ParseFontSpec(font, color, "*14**BI");
  EXPECT_EQ(font.pointSize(), 14);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  EXPECT_FALSE(font.underline());

  ParseFontSpec(font, color, "*-2147483648");  // a height in pixels that cannot be negated
  EXPECT_EQ(font.pixelSize(), INT_MAX);

  ParseFontSpec(font, color, "**#FF0000*u");
  EXPECT_EQ(color, 0x0000FFu);
  EXPECT_FALSE(font.bold());
  EXPECT_TRUE(font.underline());

  EXPECT_THROW(ParseFontSpec(font, color, "Arial*big"), EConvertError);
  EXPECT_THROW(ParseFontSpec(font, color, "**nothex"), EConvertError);
}

// The expected text is a leading 0 field followed by left, top, width and height, all joined by
// "#".
TEST(Values, FormPlacementText) {
  QWidget form;
  form.setGeometry(10, 20, 300, 200);
  EXPECT_EQ(FormPlacementText(form), "0#10#20#300#200");
}

// ProgramPath leaves an empty name and a drive-rooted name unchanged. It joins a relative name to
// ProgramDir, dropping one leading backslash first.
TEST(Paths, ProgramDirAndProgramPath) {
  const std::string dir = ProgramDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '\\');
  EXPECT_TRUE(IsAbsoluteName(dir));
  EXPECT_TRUE(OsDirectoryExists(dir));
  EXPECT_EQ(ProgramPath(""), "");
  EXPECT_EQ(ProgramPath("C:\\x.txt"), "C:\\x.txt");
  EXPECT_EQ(ProgramPath("\\pic\\a.bmp"), dir + "pic\\a.bmp");
  EXPECT_EQ(ProgramPath("pic\\a.bmp"), dir + "pic\\a.bmp");
}

// Each "..\" climbs one folder of the base, and climbs beyond the root stop there. "/" inside the
// name becomes "\". A base without a trailing separator gets one. Names rooted at a drive or at
// "/" come back unchanged. An empty base means ProgramDir.
TEST(Paths, ExpandRelativePath) {
  struct Case { const char* name; const char* base; const char* expected; } cases[] = {
      {"..\\..\\pic/a.jpg", "C:\\Prog\\Book\\", "C:\\pic\\a.jpg"},
      {"..\\..\\..\\..\\a.jpg", "C:\\Prog\\Book\\", "C:\\a.jpg"},
      {"pic/a.bmp", "C:\\Prog", "C:\\Prog\\pic\\a.bmp"},
      {"a\\..\\b.txt", "C:\\P\\", "C:\\b.txt"},  // every ..\ with text after it climbs
      {"D:\\x.txt", "C:\\P\\", "D:\\x.txt"},
      {"/etc/x", "C:\\P\\", "/etc/x"},
      {"", "C:\\P\\", ""},
      {"..\\a", "/opt\\vedar\\", "/opt\\a"},
      {"..\\..\\..\\a", "/opt\\vedar\\", "/a"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandRelativePath(c.name, c.base), c.expected) << c.name;
  EXPECT_EQ(ExpandRelativePath("pic\\a.jpg", ""), ProgramDir() + "pic\\a.jpg");
}

TEST(Paths, BackslashesAndNameParts) {
  EXPECT_EQ(AddBackslash("C:\\a"), "C:\\a\\");
  EXPECT_EQ(AddBackslash("C:\\a\\"), "C:\\a\\");
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(RemoveBackslash("C:\\a\\"), "C:\\a");
  EXPECT_EQ(RemoveBackslash(""), "");
  EXPECT_EQ(ExtractFilePath("C:\\a\\b.txt"), "C:\\a\\");
  EXPECT_EQ(ExtractFilePath("b.txt"), "");
  EXPECT_EQ(ExtractFileExt("dir.x\\Pic.BMP"), ".BMP");
  EXPECT_EQ(ExtractFileExt("dir.x\\noext"), "");
  EXPECT_EQ(ExtractFileName("/opt\\a\\b.txt"), "b.txt");
}

// A name written with "/" between folders (as the system writes them) is cut at every "/", not
// only at the root's.
TEST(Paths, ForwardSlashesSeparateFoldersToo) {
  // Each case gives the name, the expected folder with its trailing separator, the folder without
  // it, and the bare file name.
  struct Case { const char* name; const char* path; const char* dir; const char* file; } cases[] = {
      {"/tmp/x/page.htm", "/tmp/x/", "/tmp/x", "page.htm"},
      {"/tmp\\x/page.htm", "/tmp\\x/", "/tmp\\x", "page.htm"},
      {"book/ch1\\p.htm", "book/ch1\\", "book/ch1", "p.htm"},
      {"/page.htm", "/", "/", "page.htm"},
      {"C:/a/b.txt", "C:/a/", "C:/a", "b.txt"},
      {"C:/b.txt", "C:/", "C:/", "b.txt"},
      {"b.txt", "", "", "b.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
  }
  EXPECT_EQ(ExtractFileExt("/tmp/x.d/noext"), "");
  EXPECT_EQ(AddBackslash("/tmp/x/"), "/tmp/x/");
  EXPECT_EQ(RemoveBackslash("/tmp/x/"), "/tmp/x");
  // A root "/" keeps its separator, as "C:/" does in the table above.
  EXPECT_EQ(RemoveBackslash("/"), "/");
  // The relative part keeps its backslashes when it is appended to a base written with "/". A ".."
  // climbs past a "/"-separated folder just as it does past a "\"-separated one.
  EXPECT_EQ(ExpandRelativePath("pic\\small.jpg", "/tmp/x/"), "/tmp/x/pic\\small.jpg");
  EXPECT_EQ(ExpandRelativePath("..\\pic\\small.jpg", "/tmp/x/book/"), "/tmp/x\\pic\\small.jpg");
  EXPECT_EQ(ExpandRelativePath("../../../a", "/tmp/x/"), "/a");
}

// Id 26 is expected to name an existing absolute folder, while an unknown id such as 9999 gives
// "".
TEST(System, FoldersAndDrives) {
  const std::string appData = SpecialFolderPath(26);
  EXPECT_FALSE(appData.empty());
  EXPECT_TRUE(IsAbsoluteName(appData));
  EXPECT_EQ(SpecialFolderPath(9999), "");
  const std::string windows = WindowsDir();
  EXPECT_EQ(windows.back(), '\\');
  EXPECT_TRUE(OsDirectoryExists(windows));
  EXPECT_NE(ProgramDriveType(), kDriveCdRom);
  EXPECT_EQ(DriveType('Q'), kDriveFixed);
}

// Both values are rewritten on every call, so the second call, with an empty name, still turns the
// tile flag to "0".
TEST(System, SetWallpaperStoresItsTwoValues) {
  SetWallpaper("C:\\Windows\\wallp.bmp", true);
  EXPECT_EQ(RegReadString("Control Panel\\Desktop", "Wallpaper"), "C:\\Windows\\wallp.bmp");
  EXPECT_EQ(RegReadString("Control Panel\\Desktop", "TileWallpaper"), "1");
  SetWallpaper("", false);
  EXPECT_EQ(RegReadString("Control Panel\\Desktop", "TileWallpaper"), "0");
}

// A null image gives no JPEG. The result keeps its quality, and the file it saves decodes back to
// a 10x10 picture.
TEST(System, BitmapToJpeg) {
  EXPECT_EQ(BitmapToJpeg(nullptr, 90), nullptr);
  QImage img(10, 10, QImage::Format_RGB32);
  img.fill(Qt::green);
  auto jpeg = BitmapToJpeg(&img, 90);
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->Quality(), 90);
  test::TempDir dir;
  ASSERT_TRUE(jpeg->SaveToFile(dir.Name() + "pic.jpg"));
  EXPECT_EQ(DecodeJpeg(ReadOsFile(dir.Name() + "pic.jpg")).size(), QSize(10, 10));
}
