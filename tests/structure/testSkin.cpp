/*
 * Checks skin loading from a pack archive: a skin file loads once, whatever folder or letter case
 * its path has, and lookups by name match the same way. A picture that the style sheet names is
 * written out as a real file, and its quoted path replaces the url. Style-sheet text that begins
 * with a UTF-8 byte order mark reads back as the same string as the single-byte form that T1251
 * gives.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QWidget>

#include "archiveSupport.h"
#include "skSkin.h"
#include "testSupport.h"

using namespace vedar;
using namespace vedar::test;

class Skin : public PackTest {};

TEST_F(Skin, EachFileLoadsOnceWhateverItsFolderOrCase) {
  TempDir dir;
  dir.Write(QStringLiteral("interface.dat"),
            BuildArchive({{"skins\\blue.qss", "QPushButton { background: url(pic/b.bmp); }"},
                          {"skins\\pic\\b.bmp", "BMP!"}}));
  ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
  QWidget window;
  TSkSkin skins(&window);
  // An empty name loads nothing.
  EXPECT_FALSE(skins.Load(""));
  EXPECT_TRUE(skins.Load(dir.Name() + "skins\\Blue.qss"));
  // Only the file name counts here, so a path in another folder and in capitals names the skin
  // already loaded and is not loaded again.
  EXPECT_FALSE(skins.Load("D:\\other\\BLUE.QSS"));
  const TSkinLink* link = skins.Link("C:\\x\\blue.qss");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link, skins.Link("BLUE.QSS"));
  EXPECT_EQ(skins.Link("red.qss"), nullptr);
  // The picture was looked up beside the skin and handed over as a real file.
  const auto m = QRegularExpression(QStringLiteral("url\\(\"([^\"]+)\"\\)")).match(link->styleSheet);
  ASSERT_TRUE(m.hasMatch()) << link->styleSheet.toStdString();
  QFile picture(m.captured(1));
  ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
  EXPECT_EQ(picture.readAll(), QByteArray("BMP!"));
}

TEST(SkinText, ByteOrderMarkMeansUtf8) {
  EXPECT_EQ(StyleSheetText("\xEF\xBB\xBF/* \xD0\xAF */"), QStringLiteral("/* Я */"));
  EXPECT_EQ(StyleSheetText(T1251("/* Я */")), QStringLiteral("/* Я */"));
}
