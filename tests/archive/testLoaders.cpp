/*
 * Tests SplitLines and the loaders that read from the archive. Text files come back with CRLF
 * after every line and are cut at a zero byte, string lists hold the same lines, and
 * LoadBitmapFile chooses a decoder by the bytes rather than by the extension. The Loaders fixture
 * writes and opens one archive before each test, with one entry per case, and MessageRecorder
 * counts the reports of missing files.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "archiveSupport.h"
#include "gPackUtils.h"
#include "testSupport.h"
#include "uErrors.h"
#include "uJpeg.h"

using namespace vedar;
using namespace vedar::test;

TEST(SplitLines, BreaksAndEnds) {
  // CR, LF and CRLF each break a line, and a final break adds no empty line, so "a\n\r" gives two
  // breaks and ends with one empty line; empty text gives no lines.
  struct Case { std::string text; TStringList lines; } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\n\r", {"a", ""}},  // LF then a lone CR
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

namespace {

// Real BMP bytes encoded by Qt, so the decoded size can be checked against w and h.
std::string BmpBytes(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::red);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "BMP");
  return buffer.data().toStdString();
}

// The PNG is stored under a .jpg name to show that the content picks the decoder.
std::string PngBytes(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::green);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return buffer.data().toStdString();
}

class Loaders : public PackTest {
 protected:
  void SetUp() override {
    QImage img(12, 7, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // photo.jpg is written with flag 1, so it is scrambled in the archive; bad.bmp starts with
    // "BM" but is not a bitmap, and gif.gif has only a GIF signature.
    dir.Write(QStringLiteral("interface.dat"),
              BuildArchive({{"text.txt", "one\ntwo\rthree"},
                            {"zero.txt", std::string("one\r\ntwo\0three\r\n", 17)},
                            {"pic.bmp", BmpBytes(5, 3)},
                            {"photo.jpg", EncodeJpeg(img, 90), 1},
                            {"noext", EncodeJpeg(img, 90)},
                            {"bad.bmp", "BM but not a bitmap"},
                            {"gif.gif", "GIF89a...."},
                            {"png.jpg", PngBytes(4, 9)}}));
    ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
  }
  TempDir dir;
  MessageRecorder messages;
};

}  // namespace

TEST_F(Loaders, TextFilesComeBackWithCrLfAfterEveryLine) {
  EXPECT_EQ(LoadTextFile("TEXT.TXT"), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(LoadTextFile("zero.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(*LoadStringList("text.txt"), (TStringList{"one", "two", "three"}));
  EXPECT_EQ(*LoadStringList("zero.txt"), (TStringList{"one", "two"}));
  // The stream size is 13, the stored byte count of "one\ntwo\rthree" (3+1+3+1+5), so the stream
  // holds the bytes unconverted.
  EXPECT_EQ(OpenPackStream("text.txt")->Size(), 13);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(LoadTextFile("none.txt"), "");
  EXPECT_TRUE(LoadStringList("none.txt")->empty());
  // Each missing file is reported once; the loaders return "" and an empty list rather than
  // failing.
  EXPECT_EQ(messages.texts.size(), 2u);
}

TEST_F(Loaders, BitmapsByContent) {
  EXPECT_EQ(LoadBitmapFile("PIC.BMP")->size(), QSize(5, 3));
  // The scrambled entry decodes, so the loader descrambles before decoding.
  EXPECT_EQ(LoadBitmapFile("photo.jpg")->size(), QSize(12, 7));
  EXPECT_EQ(LoadBitmapFile("noext")->size(), QSize(12, 7));
  EXPECT_EQ(LoadBitmapFile("png.jpg")->size(), QSize(4, 9));  // the name's extension decides nothing
  EXPECT_THROW(LoadBitmapFile("gif.gif"), EInvalidGraphic);
  EXPECT_THROW(LoadBitmapFile("bad.bmp"), EInvalidGraphic);
  // Undecodable content throws EInvalidGraphic without reporting a message.
  EXPECT_TRUE(messages.texts.empty());
  // Missing: an empty bitmap for ".bmp", a decoding error otherwise; both after the message.
  EXPECT_TRUE(LoadBitmapFile("none.bmp")->isNull());
  EXPECT_THROW(LoadBitmapFile("none.jpg"), EInvalidGraphic);
  EXPECT_EQ(messages.texts.size(), 2u);
}
