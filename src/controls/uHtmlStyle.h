#pragma once
// The viewer's own default (user-agent) style sheet: litehtml ships none.
#include <string_view>

namespace vedar {

// CSS text (ASCII) with the HTML 4 defaults; presentational attributes are mapped in code.
const char* HtmlDefaultStyleSheet();

// Whether a margin value is one of the sheet's default block margins (not set by the page).
bool IsDefaultBlockMargin(std::string_view value);

}  // namespace vedar
