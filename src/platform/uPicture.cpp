// Pictures decoded by their content, with the claimed size checked first.
#include "uPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "uJpeg.h"
#include "uText.h"

namespace vedar {
namespace {

bool IsJpeg(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8;
}

uint32_t Be32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<unsigned char>(b[at + 3]);
}
int32_t Le32(std::string_view b, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
                              static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
                              static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
                              static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

// What a PNG, Windows bitmap or GIF header claims, read here: Qt's readers turn a claim past their own
// limits into "not a picture", which would hide why the picture is refused. Invalid otherwise.
QSize ClaimedSize(std::string_view b) {
  auto side = [](long long v) { return static_cast<int>(std::min<long long>(std::llabs(v), INT_MAX)); };
  if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1A\n" && b.substr(12, 4) == "IHDR")
    return {side(Be32(b, 16)), side(Be32(b, 20))};
  if (b.size() >= 26 && b.substr(0, 2) == "BM") {
    const int32_t header = Le32(b, 14);
    if (header == 12)  // the old core header: 16-bit sides
      return {static_cast<unsigned char>(b[18]) | static_cast<unsigned char>(b[19]) << 8,
              static_cast<unsigned char>(b[20]) | static_cast<unsigned char>(b[21]) << 8};
    if (header >= 40) return {side(Le32(b, 18)), side(Le32(b, 22))};  // negative height: top down
  }
  // Qt makes every frame of a GIF as large as its logical screen, whatever the frame's own size.
  if (b.size() >= 10 && b.substr(0, 4) == "GIF8")
    return {static_cast<unsigned char>(b[6]) | static_cast<unsigned char>(b[7]) << 8,
            static_cast<unsigned char>(b[8]) | static_cast<unsigned char>(b[9]) << 8};
  return {};
}

// A reader over the bytes, which must outlive it.
struct TReader {
  explicit TReader(std::string_view bytes)
      : data(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))), buffer(&data) {
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
    if (const QByteArray format = PictureFormat(bytes); !format.isEmpty()) {
      reader.setFormat(format);
      reader.setAutoDetectImageFormat(false);
    } else {
      reader.setDecideFormatFromContent(true);
    }
    // A format whose header does not tell the size is held by Qt's own allocation limit, whose
    // default (256 MB) is ours.
  }
  QByteArray data;
  QBuffer buffer;
  QImageReader reader;
};

[[noreturn]] void ThrowBadPicture(const std::string& name) {
  throw EInvalidGraphic(T1251("Неверный формат рисунка: ") + name);
}

bool TooLarge(QSize size) { return size.width() > 0 && size.height() > 0 && !PictureSizeAllowed(size); }

[[noreturn]] void ThrowTooLarge(QSize size, const std::string& name) {
  throw EPictureTooLarge(T1251("Рисунок слишком велик (") + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()) + T1251(" точек): ") + name);
}

}  // namespace

// Asked to guess, Qt loads every image plugin there is (SVG's library among them) to ask each one.
QByteArray PictureFormat(std::string_view b) {
  if (b.substr(0, 8) == "\x89PNG\r\n\x1A\n") return "png";
  if (b.substr(0, 2) == "BM") return "bmp";
  if (b.substr(0, 4) == "GIF8") return "gif";
  return {};
}

bool PictureSizeAllowed(QSize size) {
  return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
         size.height() <= kMaxPictureSide &&
         static_cast<long long>(size.width()) * size.height() <= kMaxPicturePixels;
}

QSize PictureSize(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (IsJpeg(bytes)) {
    try {
      return JpegSize(bytes);
    } catch (const EInvalidGraphic&) {
      return {};
    }
  }
  if (const QSize claimed = ClaimedSize(bytes); claimed.isValid()) return claimed;
  TReader r(bytes);
  return r.reader.canRead() ? r.reader.size() : QSize();
}

void CheckPictureSize(std::string_view bytes, const std::string& name) {
  if (bytes.empty()) ThrowBadPicture(name);
  if (IsJpeg(bytes)) {
    QSize size;
    try {
      size = JpegSize(bytes);
    } catch (const EInvalidGraphic&) {
      throw EInvalidGraphic(T1251("Ошибка в данных рисунка: ") + name);
    }
    if (TooLarge(size)) ThrowTooLarge(size, name);
    return;
  }
  if (const QSize claimed = ClaimedSize(bytes); TooLarge(claimed))
    ThrowTooLarge(claimed, name);
  TReader r(bytes);
  if (!r.reader.canRead()) ThrowBadPicture(name);
  const QSize size = r.reader.size();
  if (TooLarge(size)) ThrowTooLarge(size, name);
}

QImage DecodePicture(std::string_view bytes, const std::string& name) {
  QSize natural;
  return DecodePicture(bytes, name, nullptr, natural);
}

QImage DecodePicture(std::string_view bytes, const std::string& name,
                     const std::function<QSize(QSize natural)>& wanted, QSize& natural) {
  CheckPictureSize(bytes, name);
  if (IsJpeg(bytes)) {
    natural = JpegSize(bytes);
    try {
      return DecodeJpeg(bytes, wanted ? wanted(natural) : QSize());
    } catch (const EInvalidGraphic&) {
      throw EInvalidGraphic(T1251("Ошибка в данных рисунка: ") + name);
    }
  }
  TReader r(bytes);
  QImage image;
  if (!r.reader.read(&image) || image.isNull()) {
    // A header that tells no size and then asks for more than the limit ends here too.
    throw EInvalidGraphic(T1251("Ошибка в данных рисунка: ") + name);
  }
  if (TooLarge(image.size())) ThrowTooLarge(image.size(), name);
  natural = image.size();
  return image;
}

}  // namespace vedar
