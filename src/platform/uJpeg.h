#pragma once
// JPEG through libjpeg directly: decoding for the loaders, encoding for saved pictures.
#include <QImage>
#include <string>
#include <string_view>

namespace vedar {

// A compressed JPEG picture, as made from a bitmap at a given quality.
class TJpegImage {
 public:
  TJpegImage(std::string bytes, int quality) : bytes_(std::move(bytes)), quality_(quality) {}
  const std::string& Bytes() const { return bytes_; }
  int Quality() const { return quality_; }
  // Program file name; false when it cannot be written.
  bool SaveToFile(const std::string& fileName) const;

 private:
  std::string bytes_;
  int quality_;
};

// Throws EInvalidGraphic when the bytes are not a JPEG picture it can decode.
QImage DecodeJpeg(std::string_view bytes);
// The picture's size from its header alone; throws as DecodeJpeg.
QSize JpegSize(std::string_view bytes);
// Decoded reduced by the decoder's own eighths as far as both sides still reach atLeast: much
// less to decode and to keep for a picture that is to be shown small. Full size when atLeast is
// empty or not smaller.
QImage DecodeJpeg(std::string_view bytes, QSize atLeast);

// Quality 0..100 (clamped). Throws EInvalidGraphic for a null image.
std::string EncodeJpeg(const QImage& image, int quality);

}  // namespace vedar
