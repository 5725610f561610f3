#include <gtest/gtest.h>

#include <QString>

#include "uText.h"

using namespace vedar;

TEST(Text, EveryByteSurvivesTheRoundTripThroughUtf8AndQString) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  bool ok = false;
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &ok), all);
  EXPECT_TRUE(ok);
  EXPECT_EQ(FromQString(ToQString(all), &ok), all);
  EXPECT_TRUE(ok);
}

TEST(Text, CyrillicConvertsBothWays) {
  const std::string word = T1251("Ёжик Привет №5");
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
  EXPECT_EQ(Trim(" \t\x01 a b \r\n"), "a b");
  EXPECT_EQ(Trim("  "), "");
}
