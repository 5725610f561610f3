#pragma once
// The start-up step that once registered the Flash control kept in the program's driver folder.
#include <string>

namespace vedar {

// Nothing to register here: the Flash player is the program's own (the web engine's plugin beside
// the program, or the timeline core), found when the first Flash control is made. Kept so that
// the start-up reads as it always has; it never fails and shows nothing.
void RegisterFlashControl(const std::string& path);

}  // namespace vedar
