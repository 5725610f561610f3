/*
 * Checks the conversions between code-page 1251 strings, UTF-8 and QString, along with case
 * mapping, comparison and trimming. It also checks Utf8InvalidAt, which finds where a string stops
 * being valid UTF-8 and reports whether it saw a multi-byte sequence.
 */
#include <gtest/gtest.h>

#include <QString>

#include "uText.h"

using namespace vedar;

TEST(Text, EveryByteSurvivesTheRoundTripThroughUtf8AndQString) {
  std::string all;
  // Every byte value except zero is tried.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  bool ok = false;
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &ok), all);
  EXPECT_TRUE(ok);
  EXPECT_EQ(FromQString(ToQString(all), &ok), all);
  EXPECT_TRUE(ok);
}

TEST(Text, CyrillicConvertsBothWays) {
  const std::string word = T1251("Ёжик Привет №5");
  // Each Cyrillic letter and № take one byte in code page 1251, so 14 characters give 14 bytes.
  EXPECT_EQ(word.size(), 14u);
  EXPECT_EQ(static_cast<unsigned char>(word[0]), 0xA8);  // Ё
  EXPECT_EQ(static_cast<unsigned char>(word[12]), 0xB9);  // №
  EXPECT_EQ(Cp1251ToUtf8(word), "Ёжик Привет №5");
  EXPECT_EQ(ToQString(word), QStringLiteral("Ёжик Привет №5"));
}

TEST(Text, CharactersOutsideTheCodePageAreReported) {
  bool ok = true;
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b", &ok), "a?b");  // a CJK character
  EXPECT_FALSE(ok);
  EXPECT_EQ(Utf8ToCp1251("\xFF\xFE", &ok), "??");  // not UTF-8 at all
  EXPECT_FALSE(ok);
  // The euro sign exists in code page 1251 as 0x88. The emoji does not, and it becomes a single
  // question mark rather than one per UTF-16 unit.
  EXPECT_EQ(FromQString(QStringLiteral("€😀"), &ok), std::string("\x88?"));
  EXPECT_FALSE(ok);
}

TEST(Text, CaseMappingCoversLatinCyrillicAndYoOnly) {
  EXPECT_EQ(LowerCase(T1251("ABC xyz АБВЯ Ё")), T1251("abc xyz абвя ё"));
  EXPECT_EQ(UpperCase(T1251("abc абвя ё")), T1251("ABC АБВЯ Ё"));
  // Other letters of the code page keep their case.
  EXPECT_EQ(LowerCase(T1251("ЎЄІ")), T1251("ЎЄІ"));
  EXPECT_EQ(UpperCase(T1251("ўєі")), T1251("ўєі"));
  EXPECT_TRUE(SameText(T1251("Кнопка_Ok"), T1251("кНОПКА_oK")));
  EXPECT_FALSE(SameText("abc", "abcd"));
}

TEST(Text, TrimDropsBlanksAndControlCharacters) {
  // Control characters such as \x01 are dropped only at the ends, and the inner space survives.
  EXPECT_EQ(Trim(" \t\x01 a b \r\n"), "a b");
  EXPECT_EQ(Trim("  "), "");
}

TEST(Text, Utf8IsToldFromCodePage1251ByItsBytes) {
  const struct {
    std::string bytes;
    size_t invalidAt;
    bool multiByte;
  } cases[] = {
      {"plain ascii", std::string::npos, false},
      {"Привет, мир", std::string::npos, true},
      {"a\xE2\x80\x94" "b", std::string::npos, true},        // a dash, three bytes
      {T1251("Привет"), 0, false},                           // 1251 letters are not UTF-8
      {"ok " + T1251("«Текст»"), 3, false},                  // « alone is a continuation byte
      {"\xD0\x9F" + T1251("ст"), 2, true},                   // UTF-8 first, 1251 after it
      {"\xC0\xAF", 0, false},                                // an overlong "/"
      {"\xED\xA0\x80", 0, false},                            // a surrogate
      {"x\xD0", 1, false},                                   // cut short at the end
  };
  for (const auto& c : cases) {
    // multi starts as the opposite of the expected value, so the check fails unless Utf8InvalidAt
    // writes it.
    bool multi = !c.multiByte;
    EXPECT_EQ(Utf8InvalidAt(c.bytes, &multi), c.invalidAt) << c.bytes;
    EXPECT_EQ(multi, c.multiByte) << c.bytes;
  }
}
