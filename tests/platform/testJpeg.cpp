/*
 * Checks that EncodeJpeg writes bytes at a chosen quality and that DecodeJpeg reads them back,
 * either whole or reduced to a number of eighths. JpegSize reads the stored size. Bad input,
 * truncated input and an empty image to encode each raise EInvalidGraphic.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "uErrors.h"
#include "uJpeg.h"

using namespace vedar;

TEST(Jpeg, EncodedPictureDecodesToTheSameSizeAndColour) {
  QImage img(33, 17, QImage::Format_RGB32);
  img.fill(QColor(200, 30, 40));
  const std::string bytes = EncodeJpeg(img, 90);
  ASSERT_GT(bytes.size(), 100u);
  // A JPEG stream begins with the 0xFF byte of its start-of-image marker.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  const QImage back = DecodeJpeg(bytes);
  ASSERT_EQ(back.size(), img.size());
  const QColor c = back.pixelColor(16, 8);
  // A tolerance of 6 allows for the colour loss of lossy compression at quality 90.
  EXPECT_NEAR(c.red(), 200, 6);
  EXPECT_NEAR(c.green(), 30, 6);
  EXPECT_NEAR(c.blue(), 40, 6);
}

TEST(Jpeg, QualityTradesSizeForFidelity) {
  QImage img(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) img.setPixelColor(x, y, QColor((x * 37) % 256, (y * 11) % 256, (x * y) % 256));
  EXPECT_LT(EncodeJpeg(img, 10).size(), EncodeJpeg(img, 95).size());
}

TEST(Jpeg, BadDataRaisesInsteadOfCrashing) {
  EXPECT_THROW(DecodeJpeg(""), EInvalidGraphic);
  EXPECT_THROW(DecodeJpeg("GIF89a not a jpeg"), EInvalidGraphic);
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::white);
  std::string truncated = EncodeJpeg(img, 90).substr(0, 40);
  EXPECT_THROW(DecodeJpeg(truncated), EInvalidGraphic);
  EXPECT_THROW(EncodeJpeg(QImage(), 90), EInvalidGraphic);
}

TEST(Jpeg, ReducedDecodingStopsAtTheSmallestEighthThatCoversTheWantedSize) {
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(QColor(10, 120, 220));
  const std::string bytes = EncodeJpeg(img, 90);
  EXPECT_EQ(JpegSize(bytes), QSize(400, 300));
  struct Case {
    QSize atLeast, decoded;
  };
  // The result is n/8 of 400 x 300 for the smallest n whose size, rounded up, reaches atLeast on
  // both sides. For 201 x 150, n = 4 gives a width of 200, which is too narrow, so n = 5 gives 250
  // x 187.5, stored as 250 x 188.
  const Case cases[] = {
      {{}, {400, 300}},           // whole
      {{200, 150}, {200, 150}},   // an exact half
      {{50, 10}, {50, 38}},       // an eighth, the smallest there is
      {{10, 100}, {150, 113}},    // the taller side decides: 3/8 of 300 is 112.5, rounded up
      {{201, 150}, {250, 188}},   // just past a half: 5/8
      {{399, 299}, {400, 300}},   // nothing smaller covers it
      {{800, 600}, {400, 300}},   // never enlarged
  };
  for (const Case& c : cases) {
    const QImage back = DecodeJpeg(bytes, c.atLeast);
    EXPECT_EQ(back.size(), c.decoded) << c.atLeast.width() << "x" << c.atLeast.height();
    EXPECT_NEAR(back.pixelColor(back.width() / 2, back.height() / 2).blue(), 220, 6);
  }
  EXPECT_THROW(JpegSize("GIF89a not a jpeg"), EInvalidGraphic);
  EXPECT_THROW(DecodeJpeg(bytes.substr(0, 40), QSize(10, 10)), EInvalidGraphic);
}
