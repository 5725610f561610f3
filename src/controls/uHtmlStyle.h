#pragma once
// The viewer's own default (user-agent) style sheets, litehtml ships none, and the layout mode that
// a page's DOCTYPE chooses among them.
#include <string_view>

namespace vedar {

// How a browser lays a page out, by the DOCTYPE at its start: quirks (no DOCTYPE, HTML 3.2,
// HTML 4.01 Transitional without its URL ...), limited quirks (XHTML 1.0 Transitional, HTML 4.01
// Transitional with its URL) or standards (<!DOCTYPE html>, the Strict ones).
enum class THtmlMode { Quirks, LimitedQuirks, Standards };

// The mode of a page (UTF-8) by the DOCTYPE at its start, before any other tag or text.
THtmlMode HtmlModeOf(std::string_view page);

// CSS text (ASCII) with the HTML 4 defaults for a mode; presentational attributes are mapped in code.
const char* HtmlDefaultStyleSheet(THtmlMode mode);

// Whether a margin value is one of the sheet's default block margins (not set by the page).
bool IsDefaultBlockMargin(std::string_view value);

}  // namespace vedar
