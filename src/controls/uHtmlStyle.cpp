#include "uHtmlStyle.h"

#include <string_view>

namespace vedar {

namespace {

// The default vertical margins of blocks are written with a mark ("1.0007em" for 1em): pages
// without a DOCTYPE drop them at the top and bottom of the body or a table cell, and the mark
// tells them from margins a page sets itself. The mark changes no pixel.
const char* kSheet = R"css(
html, address, blockquote, body, center, dd, dir, div, dl, dt, fieldset, form, frameset,
h1, h2, h3, h4, h5, h6, hr, listing, menu, noframes, ol, p, plaintext, pre, ul, xmp,
article, aside, figure, figcaption, footer, header, main, nav, section, legend {
  display: block;
}
head, style, script, title, meta, link, base, basefont, param, option, optgroup, datalist,
template, area, map, noembed {
  display: none;
}
[hidden] { display: none; }
body { margin: 8px; }

p, dl, multicol { margin-top: 1.0007em; margin-bottom: 1.0007em; }
h1 { font-size: 2em; margin-top: .6707em; margin-bottom: .6707em; }
h2 { font-size: 1.5em; margin-top: .8307em; margin-bottom: .8307em; }
h3 { font-size: 1.17em; margin-top: 1.0007em; margin-bottom: 1.0007em; }
h4 { margin-top: 1.3307em; margin-bottom: 1.3307em; }
h5 { font-size: .83em; margin-top: 1.6707em; margin-bottom: 1.6707em; }
h6 { font-size: .67em; margin-top: 2.3307em; margin-bottom: 2.3307em; }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold; }
blockquote { margin: 1.0007em 40px; }
dd { margin-left: 40px; }
fieldset { margin: 0 2px; padding: .35em .75em .625em; border: 2px groove #c0c0c0; }
center { text-align: center; }

ul, ol, dir, menu { margin-top: 1.0007em; margin-bottom: 1.0007em; padding-left: 40px; }
/* lists inside lists, definition lists among them, have no vertical margins */
ul ul, ul ol, ul dl, ul dir, ul menu, ol ul, ol ol, ol dl, ol dir, ol menu, dl ul, dl ol, dl dl, dl dir, dl menu,
dir ul, dir ol, dir dl, dir dir, dir menu, menu ul, menu ol, menu dl, menu dir, menu menu {
  margin-top: 0; margin-bottom: 0;
}
ul, dir, menu { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul ul, ul ol ul, ol ul ul, ol ol ul { list-style-type: square; }
li { display: list-item; }

i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
big { font-size: 117%; }
small { font-size: 83%; }
/* "smaller", which litehtml does not read */
sub { vertical-align: sub; font-size: 83.33%; }
sup { vertical-align: super; font-size: 83.33%; }
/* a browser's monospace default is 13px against 16px */
tt, code, kbd, samp, pre, xmp, listing, plaintext { font-family: monospace; font-size: .8125em; }
pre, xmp, listing, plaintext { white-space: pre; margin-top: 1.0007em; margin-bottom: 1.0007em; }
/* litehtml breaks lines by the white-space of the block, not of an inline element */
nobr { display: inline-block; white-space: nowrap; }
hr { margin: .5em auto; border: 1px inset #808080; }

a:link { color: #0000ff; text-decoration: underline; cursor: pointer; }

table { display: table; border-collapse: separate; border-spacing: 2px; }
/* pages without a DOCTYPE: a table starts its own font, alignment and wrapping */
table {
  white-space: normal; line-height: normal; font-weight: normal; font-size: medium;
  font-style: normal; font-variant: normal; text-align: left;
}
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
colgroup { display: table-column-group; }
col { display: table-column; }
tr { display: table-row; }
td, th { display: table-cell; vertical-align: middle; padding: 1px; }
th { text-align: center; }

/* litehtml breaks lines at <br> and lays out pictures only as inline blocks */
br, img { display: inline-block; }
input, select, textarea, button { display: inline-block; margin: 1px 2px; }
)css";

}  // namespace

const char* HtmlDefaultStyleSheet() { return kSheet; }

bool IsDefaultBlockMargin(std::string_view value) {
  static const char* const kMarked[] = {"1.0007em", ".6707em", ".8307em", "1.3307em", "1.6707em", "2.3307em"};
  for (const char* marked : kMarked)
    if (value == marked) return true;
  return false;
}

}  // namespace vedar
