/*
 * Wraps libjpeg for in-memory decoding and encoding. DecodeJpeg and JpegSize both go through
 * DecodeInto. DecodeInto reads the header and, unless only the size is wanted, decodes rows
 * straight into a 32-bit QImage, optionally at a reduced eighth scale. EncodeJpeg converts the
 * image to the same layout and lets EncodeInto compress it into a buffer libjpeg allocates. Each
 * libjpeg fatal error jumps through ErrorManager back to its function's setjmp point, which
 * destroys the libjpeg object and returns false; the public functions turn that into
 * EInvalidGraphic.
 */
#include "uJpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "uErrors.h"
#include "uOsPath.h"
#include "uText.h"

namespace vedar {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return; a longjmp back into
// the calling frame is its documented way out. No C++ object with a destructor lives in the
// frames it jumps over.
struct ErrorManager {
  // Must stay the first member: OnError casts the jpeg_error_mgr pointer that libjpeg hands back
  // to the whole ErrorManager.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo) {
  // The text is formatted here, before the jump, while the libjpeg object still holds the error;
  // the setjmp branch destroys that object right after.
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings and trace messages are dropped rather than printed.
void OnMessage(j_common_ptr) {}

// Header only when headerOnly: out is then a null image and size gets the picture's size.
bool DecodeInto(std::string_view bytes, QSize atLeast, bool headerOnly, QImage& out, QSize& size,
                char* message) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.output_message = OnMessage;
  err.message[0] = 0;
  if (setjmp(err.jump)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  size = QSize(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height));
  if (headerOnly) {
    jpeg_destroy_decompress(&cinfo);
    return true;
  }
  cinfo.out_color_space = JCS_EXT_BGRX;  // little-endian layout of QImage::Format_RGB32
  if (atLeast.width() > 0 && atLeast.height() > 0) {
    // The smallest eighth the decoder offers that still covers both sides; 8/8 is full size.
    cinfo.scale_denom = 8;
    // Example: for an 800x600 picture with atLeast 150x100, 1/8 gives 100x75, which is too short;
    // 2/8 gives 200x150 and stops the loop. If no step fits, scale_num ends at 8, which is full
    // size.
    for (cinfo.scale_num = 1; cinfo.scale_num < 8; ++cinfo.scale_num) {
      jpeg_calc_output_dimensions(&cinfo);
      if (static_cast<int>(cinfo.output_width) >= atLeast.width() &&
          static_cast<int>(cinfo.output_height) >= atLeast.height())
        break;
    }
  }
  jpeg_start_decompress(&cinfo);
  out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
               QImage::Format_RGB32);
  // A null QImage means the pixel buffer could not be allocated.
  if (out.isNull()) {
    std::snprintf(message, JMSG_LENGTH_MAX, "image too large");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.scanLine(static_cast<int>(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool EncodeInto(const QImage& rgb, int quality, unsigned char** buffer, unsigned long* size,
                char* message) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.output_message = OnMessage;
  if (setjmp(err.jump)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // libjpeg allocates and grows *buffer itself; EncodeJpeg frees it with std::free whether
  // compression succeeded or failed.
  jpeg_mem_dest(&cinfo, buffer, size);
  cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg's row type is non-const, but compression only reads the rows.
    auto* row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool TJpegImage::SaveToFile(const std::string& fileName) const {
  // Writes the stored bytes unchanged to the name resolved by OsPath, through a temporary file
  // that replaces the target.
  return WriteOsFileAtomically(OsPath(fileName), bytes_);
}

QImage DecodeJpeg(std::string_view bytes) { return DecodeJpeg(bytes, QSize()); }

QImage DecodeJpeg(std::string_view bytes, QSize atLeast) {
  QImage out;
  QSize size;
  char message[JMSG_LENGTH_MAX] = {};
  // libjpeg's own texts are English: they stay out of what a person reads.
  if (!DecodeInto(bytes, atLeast, false, out, size, message))
    throw EInvalidGraphic(T1251("Ошибка в данных JPEG"));
  return out;
}

QSize JpegSize(std::string_view bytes) {
  QImage none;
  QSize size;
  char message[JMSG_LENGTH_MAX] = {};
  if (!DecodeInto(bytes, QSize(), true, none, size, message))
    throw EInvalidGraphic(T1251("Ошибка в данных JPEG"));
  return size;
}

std::string EncodeJpeg(const QImage& image, int quality) {
  if (image.isNull()) throw EInvalidGraphic(T1251("Нет изображения для сохранения в JPEG"));
  // RGB32 rows match the 4-component JCS_EXT_BGRX input that EncodeInto declares.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = {};
  bool ok = EncodeInto(rgb, std::clamp(quality, 0, 100), &buffer, &size, message);
  std::string out;
  if (ok) out.assign(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  if (!ok) throw EInvalidGraphic(T1251("Ошибка сжатия JPEG"));
  return out;
}

}  // namespace vedar
