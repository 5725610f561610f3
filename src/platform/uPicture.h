#pragma once
// Pictures decoded by their content, whatever their name says: JPEG through libjpeg (which can
// decode a picture reduced), every other format Qt reads through its readers. The size a header
// claims is checked before anything is decoded, so a small hostile file cannot ask for gigabytes.
#include <QByteArray>
#include <QImage>
#include <functional>
#include <string>
#include <string_view>

#include "uErrors.h"

namespace vedar {

// No picture of a course needs more: a side past the widget limit or a quarter of a gigabyte of
// 32-bit pixels.
constexpr int kMaxPictureSide = 32767;
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

// A picture whose claimed size is past the limits; the message names the file.
class EPictureTooLarge : public EInvalidGraphic {
 public:
  using EInvalidGraphic::EInvalidGraphic;
};

bool PictureSizeAllowed(QSize size);

// The format a PNG, Windows bitmap or GIF signature names ("png", "bmp", "gif"); empty otherwise.
// Given to Qt, it spares loading every image plugin to recognise the picture.
QByteArray PictureFormat(std::string_view bytes);

// The size the header claims; invalid when the content is no picture that can be read.
QSize PictureSize(std::string_view bytes);

// Throws EPictureTooLarge past the limits, EInvalidGraphic for content that is no picture or is
// damaged; `name` (a program name, 1251) is named in the message.
void CheckPictureSize(std::string_view bytes, const std::string& name);

// The whole picture. Throws as CheckPictureSize.
QImage DecodePicture(std::string_view bytes, const std::string& name);
// The picture's claimed size in `natural`; a JPEG is decoded reduced as far as it still covers
// the size `wanted` gives for that natural size (empty or no function: whole).
QImage DecodePicture(std::string_view bytes, const std::string& name,
                     const std::function<QSize(QSize natural)>& wanted, QSize& natural);

}  // namespace vedar
