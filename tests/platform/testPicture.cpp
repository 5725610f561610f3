// Pictures decoded by their content, and headers that claim more than a picture may be.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "uJpeg.h"
#include "uPicture.h"
#include "uText.h"

using namespace vedar;

namespace {

// Encodes image in format through Qt's writers into memory and returns the bytes as a string.
std::string Saved(const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return buffer.data().toStdString();
}

QImage Red(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor(220, 20, 20));
  return image;
}

// A 3 x 2 GIF of one colour (Qt writes no GIF), its screen and picture sizes replaceable.
std::string Gif(int w, int h) {
  // Writes v as two little-endian bytes, the order in which GIF stores its sizes.
  auto le16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
  std::string gif = "GIF89a" + le16(w) + le16(h) + std::string("\x80\x00\x00", 3);
  gif += std::string("\xDC\x14\x14\x00\x00\x00", 6);  // the palette: red, black
  gif += "," + le16(0) + le16(0) + le16(w) + le16(h) + std::string("\x00", 1);
  gif += std::string("\x02\x02\x44\x01\x00;", 6);  // LZW: a few pixels of colour 0, then the end
  return gif;
}

// PutBe16 and PutBe32 overwrite bytes from offset at in big-endian order, as JPEG and PNG headers
// store sizes. PutLe32 does the same in little-endian order, as BMP does.
void PutBe16(std::string& s, size_t at, int v) {
  s[at] = static_cast<char>((v >> 8) & 0xFF);
  s[at + 1] = static_cast<char>(v & 0xFF);
}
void PutLe32(std::string& s, size_t at, int v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutBe32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// This is the reflected CRC-32 that PNG uses for its chunks. The mask 0u - (crc & 1u) is all ones
// when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The same small pictures with headers that claim w x h pixels.
std::string HugeJpeg(int w, int h) {
  std::string jpeg = EncodeJpeg(Red(16, 16), 80);
  // In the start-of-frame segment, the marker is followed by a two-byte length and one precision
  // byte. The height therefore sits 5 bytes after the marker and the width 7.
  const size_t sof = jpeg.find("\xFF\xC0");
  PutBe16(jpeg, sof + 5, h);
  PutBe16(jpeg, sof + 7, w);
  return jpeg;
}
std::string HugePng(int w, int h) {
  std::string png = Saved(Red(16, 16), "PNG");
  // Width and height begin at bytes 16 and 20, after the 8-byte signature and IHDR's length and
  // type. The CRC at 29 follows IHDR's 13 data bytes and is recomputed over type and data, so the
  // chunk stays consistent with the new sizes.
  PutBe32(png, 16, static_cast<uint32_t>(w));
  PutBe32(png, 20, static_cast<uint32_t>(h));
  PutBe32(png, 29, Crc32(std::string_view(png).substr(12, 17)));  // IHDR's type and data
  return png;
}
std::string HugeBmp(int w, int h) {
  std::string bmp = Saved(Red(16, 16), "BMP");
  // In a BMP, the info header's width and height are little-endian at bytes 18 and 22.
  PutLe32(bmp, 18, w);
  PutLe32(bmp, 22, h);
  return bmp;
}

TEST(Picture, DecodedByContentWhateverTheName) {
  struct Case {
    const char* what;
    std::string bytes;
    QSize size;
  };
  const Case cases[] = {
      {"JPEG", EncodeJpeg(Red(12, 7), 90), {12, 7}},
      {"PNG", Saved(Red(13, 5), "PNG"), {13, 5}},
      {"BMP", Saved(Red(5, 3), "BMP"), {5, 3}},
      {"GIF", Gif(3, 2), {3, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureSize(c.bytes), c.size) << c.what;
    QSize natural;
    // Every case is named .jpg, so a PNG, BMP or GIF that decodes correctly shows the format comes
    // from the bytes. natural receives the picture's own size.
    const QImage image = DecodePicture(c.bytes, "pic.jpg", nullptr, natural);
    EXPECT_EQ(image.size(), c.size) << c.what;
    EXPECT_EQ(natural, c.size) << c.what;
    EXPECT_NEAR(image.pixelColor(0, 0).red(), 220, 8) << c.what;
  }
}

TEST(Picture, ClaimedSizesPastTheLimitAreRefusedBeforeDecoding) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"JPEG", HugeJpeg(65000, 65000)},
      {"PNG", HugePng(65000, 65000)},
      {"BMP", HugeBmp(65000, 65000)},
      {"GIF", Gif(65000, 65000)},
      {"JPEG of too many pixels", HugeJpeg(20000, 20000)},
      {"PNG with one side too long", HugePng(40000, 10)},
  };
  for (const Case& c : cases) {
    // The small byte counts show the refusal comes from the header's claim, not from data that
    // large.
    ASSERT_LT(c.bytes.size(), 4096u) << c.what;
    try {
      (void)DecodePicture(c.bytes, T1251("рисунки\\big.jpg"));
      ADD_FAILURE() << c.what << ": decoded";
    } catch (const EPictureTooLarge& e) {
      const std::string text = Cp1251ToUtf8(e.what());
      EXPECT_EQ(text.rfind("Рисунок слишком велик (", 0), 0u) << c.what << ": " << text;
      EXPECT_NE(text.find("рисунки\\big.jpg"), std::string::npos) << c.what << ": " << text;
    }
  }
  // 8000 x 8000 lies within the limit, while 8193 x 8192 does not, and a zero side is refused as
  // well.
  EXPECT_TRUE(PictureSizeAllowed({8000, 8000}));
  EXPECT_FALSE(PictureSizeAllowed({8193, 8192}));
  EXPECT_FALSE(PictureSizeAllowed({0, 10}));
}

TEST(Picture, ContentThatIsNoPictureRaisesARussianMessageNamingTheFile) {
  const std::string png = Saved(Red(13, 5), "PNG");
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"empty", "", "Неверный формат рисунка: a.png"},
      {"text", "plain words, no picture", "Неверный формат рисунка: a.png"},
      {"JPEG cut after its start", EncodeJpeg(Red(8, 8), 90).substr(0, 40), "Ошибка в данных рисунка: a.png"},
      {"PNG cut after its header", png.substr(0, 40), "Ошибка в данных рисунка: a.png"},
  };
  for (const Case& c : cases) {
    try {
      (void)DecodePicture(c.bytes, "a.png");
      ADD_FAILURE() << c.what << ": decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(Cp1251ToUtf8(e.what()), c.message) << c.what;
    }
  }
}

}  // namespace
