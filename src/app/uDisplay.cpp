#include "uDisplay.h"

#include <cstdlib>

namespace vedar {

std::string MissingDisplayNotice(const char* programName) {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
  return std::string(programName) +
         ": no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "run it under a virtual display: xvfb-run -a " + programName;
}

}  // namespace vedar
