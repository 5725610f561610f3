#pragma once
// The viewer's own default (user-agent) style sheet: litehtml ships none.
namespace vedar {

// CSS text (ASCII) with the HTML 4 defaults; presentational attributes are mapped in code.
const char* HtmlDefaultStyleSheet();

}  // namespace vedar
