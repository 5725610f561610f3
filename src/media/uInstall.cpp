#include "uInstall.h"

namespace vedar {

void RegisterFlashControl(const std::string& /*path*/) {}

}  // namespace vedar
