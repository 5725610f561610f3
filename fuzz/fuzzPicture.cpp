// Arbitrary bytes as a picture: decoding by content must raise or give a picture within the size
// limits, never crash or allocate past them.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "uPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_picture";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const QImage image = vedar::DecodePicture(bytes, "fuzz");
    if (!vedar::PictureSizeAllowed(image.size())) std::abort();
  } catch (const vedar::EInvalidGraphic&) {
  }
  return 0;
}
