#include "uHtmlStyle.h"

namespace vedar {

const char* HtmlDefaultStyleSheet() {
  return R"css(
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

p, dl, multicol { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; margin-top: .67em; margin-bottom: .67em; }
h2 { font-size: 1.5em; margin-top: .83em; margin-bottom: .83em; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: .83em; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: .67em; margin-top: 2.33em; margin-bottom: 2.33em; }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold; }
blockquote { margin: 1em 40px; }
dd { margin-left: 40px; }
fieldset { margin: 0 2px; padding: .35em .75em .625em; border: 2px groove #c0c0c0; }
center { text-align: center; }

ul, ol, dir, menu { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul ul, ul ol, ol ul, ol ol, ul dir, ul menu, ol dir, ol menu { margin-top: 0; margin-bottom: 0; }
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
/* litehtml does not shift inline text by vertical-align; a relative offset does */
sub { font-size: 83%; position: relative; top: .3em; }
sup { font-size: 83%; position: relative; top: -.4em; }
/* a browser's monospace default is 13px against 16px */
tt, code, kbd, samp, pre, xmp, listing, plaintext { font-family: monospace; font-size: .8125em; }
pre, xmp, listing, plaintext { white-space: pre; margin-top: 1em; margin-bottom: 1em; }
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
/* the default margins of a cell's first and last blocks do not count (no DOCTYPE) */
td > p:first-child, td > h1:first-child, td > h2:first-child, td > h3:first-child,
td > h4:first-child, td > h5:first-child, td > h6:first-child, td > ul:first-child,
td > ol:first-child, td > dl:first-child, td > blockquote:first-child, td > form:first-child,
th > p:first-child, th > ul:first-child, th > ol:first-child { margin-top: 0; }
td > p:last-child, td > h1:last-child, td > h2:last-child, td > h3:last-child,
td > h4:last-child, td > h5:last-child, td > h6:last-child, td > ul:last-child,
td > ol:last-child, td > dl:last-child, td > blockquote:last-child, td > form:last-child,
th > p:last-child, th > ul:last-child, th > ol:last-child { margin-bottom: 0; }

/* litehtml breaks lines at <br> and lays out pictures only as inline blocks */
br, img { display: inline-block; }
input, select, textarea, button { display: inline-block; margin: 1px 2px; }
)css";
}

}  // namespace vedar
