/*
 * Builds the viewer's default CSS for each layout mode and picks that mode from a page's DOCTYPE.
 * ReadDoctype skips leading blanks, comments and processing instructions, then pulls the DOCTYPE's
 * name and its public and system identifiers in lower case, flagging any form it cannot read.
 * HtmlModeOf checks those against fixed identifier lists to choose Quirks, LimitedQuirks or
 * Standards. HtmlDefaultStyleSheet returns the base sheet, with the quirks rules appended in
 * Quirks mode. IsDefaultBlockMargin recognises the marked margin values the base sheet writes, so
 * callers can tell them from margins a page sets.
 */
#include "uHtmlStyle.h"

#include <string>
#include <string_view>

namespace vedar {

namespace {

// The default vertical margins of blocks are written with a mark ("1.0007em" for 1em): pages in
// quirks mode drop them at the top and bottom of the body or a table cell, and the mark tells
// them from margins a page sets itself. The mark changes no pixel. As in a browser, paragraphs
// and preformatted blocks have such margins at both ends; headings, lists and quotations only at
// the top (their bottom margin stays at the foot of a cell).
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

p, multicol { margin-top: 1.0007em; margin-bottom: 1.0007em; }
dl { margin-top: 1.0007em; margin-bottom: 1em; }
h1 { font-size: 2em; margin-top: .6707em; margin-bottom: .67em; }
h2 { font-size: 1.5em; margin-top: .8307em; margin-bottom: .83em; }
h3 { font-size: 1.17em; margin-top: 1.0007em; margin-bottom: 1em; }
h4 { margin-top: 1.3307em; margin-bottom: 1.33em; }
h5 { font-size: .83em; margin-top: 1.6707em; margin-bottom: 1.67em; }
h6 { font-size: .67em; margin-top: 2.3307em; margin-bottom: 2.33em; }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold; }
blockquote { margin: 1.0007em 40px 1em; }
dd { margin-left: 40px; }
fieldset { margin: 0 2px; padding: .35em .75em .625em; border: 2px groove #c0c0c0; }
center { text-align: center; }

ul, ol, dir, menu { margin-top: 1.0007em; margin-bottom: 1em; padding-left: 40px; }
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
caption { display: table-caption; text-align: center; }
/* litehtml leaves the rows of header and footer groups out of its grid and draws them over the
   first row: they are row groups, in the order they are written */
thead, tbody, tfoot { display: table-row-group; }
colgroup { display: table-column-group; }
col { display: table-column; }
tr { display: table-row; }
td, th { display: table-cell; vertical-align: middle; padding: 1px; }
th { text-align: center; }

/* litehtml breaks lines at <br> and lays out pictures only as inline blocks */
br, img { display: inline-block; }
/* a browser's fields, lists and buttons stand edge to edge; circles and boxes keep some room */
input, select, textarea, button { display: inline-block; margin: 0; }
input[type=radio], input[type=checkbox] { margin: 1px 2px; }
)css";

// Quirks mode only.
const char* kQuirks = R"css(
/* a table starts its own font, alignment and wrapping */
table {
  white-space: normal; line-height: normal; font-weight: normal; font-size: medium;
  font-style: normal; font-variant: normal; text-align: left;
}
/* a form leaves a line's space under it, in a cell too */
form { margin-bottom: 1em; }
)css";

// Public identifiers that start with one of these put a page in quirks mode.
const char* const kQuirksPublicPrefixes[] = {
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html 2.0 level 1//",
    "-//ietf//dtd html 2.0 level 2//",
    "-//ietf//dtd html 2.0 strict level 1//",
    "-//ietf//dtd html 2.0 strict level 2//",
    "-//ietf//dtd html 2.0 strict//",
    "-//ietf//dtd html 2.0//",
    "-//ietf//dtd html 2.1e//",
    "-//ietf//dtd html 3.0//",
    "-//ietf//dtd html 3.2 final//",
    "-//ietf//dtd html 3.2//",
    "-//ietf//dtd html 3//",
    "-//ietf//dtd html level 0//",
    "-//ietf//dtd html level 1//",
    "-//ietf//dtd html level 2//",
    "-//ietf//dtd html level 3//",
    "-//ietf//dtd html strict level 0//",
    "-//ietf//dtd html strict level 1//",
    "-//ietf//dtd html strict level 2//",
    "-//ietf//dtd html strict level 3//",
    "-//ietf//dtd html strict//",
    "-//ietf//dtd html//",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer 2.0 html strict//",
    "-//microsoft//dtd internet explorer 2.0 html//",
    "-//microsoft//dtd internet explorer 2.0 tables//",
    "-//microsoft//dtd internet explorer 3.0 html strict//",
    "-//microsoft//dtd internet explorer 3.0 html//",
    "-//microsoft//dtd internet explorer 3.0 tables//",
    "-//netscape comm. corp.//dtd html//",
    "-//netscape comm. corp.//dtd strict html//",
    "-//o'reilly and associates//dtd html 2.0//",
    "-//o'reilly and associates//dtd html extended 1.0//",
    "-//o'reilly and associates//dtd html extended relaxed 1.0//",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//softquad software//dtd hotmetal pro 6.0::19990601::extensions to html 4.0//",
    "-//softquad//dtd hotmetal pro 4.0::19971010::extensions to html 4.0//",
    "-//spyglass//dtd html 2.0 extended//",
    "-//sun microsystems corp.//dtd hotjava html//",
    "-//sun microsystems corp.//dtd hotjava strict html//",
    "-//w3c//dtd html 3 1995-03-24//",
    "-//w3c//dtd html 3.2 draft//",
    "-//w3c//dtd html 3.2 final//",
    "-//w3c//dtd html 3.2//",
    "-//w3c//dtd html 3.2s draft//",
    "-//w3c//dtd html 4.0 frameset//",
    "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental 19960712//",
    "-//w3c//dtd html experimental 970421//",
    "-//w3c//dtd w3 html//",
    "-//w3o//dtd w3 html 3.0//",
    "-//webtechs//dtd mozilla html 2.0//",
    "-//webtechs//dtd mozilla html//",
};

// Only these five bytes count as blank, so a vertical tab or a non-ASCII space stops every skip.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Only A to Z change, so the bytes of multibyte UTF-8 characters (all 0x80 and above) pass through
// untouched: "HTML" becomes "html".
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// substr clamps to the length of s, so an s shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// What a DOCTYPE says, read as a browser's tokenizer reads it. `quirks` is set for one it cannot
// read (no name, a missing quote, words it does not know).
struct TDoctype {
  // quirks is set only after found is; HtmlModeOf treats a missing DOCTYPE as quirks anyway.
  bool found = false, quirks = false;
  std::string name, publicId, systemId;  // lower case; an empty identifier counts as none
};

// The scan keeps one index i that skipSpace and quoted both move forward; every substr starting at
// i yields an empty view when i reaches the end, so truncated input fails a comparison instead of
// reading past the page.
TDoctype ReadDoctype(std::string_view page) {
  TDoctype dt;
  // A leading UTF-8 byte order mark is skipped, so it does not hide the DOCTYPE.
  size_t i = StartsWith(page, "\xEF\xBB\xBF") ? 3 : 0;
  const auto skipSpace = [&] {
    while (i < page.size() && IsSpace(page[i])) ++i;
  };
  // Each round skips blanks and then one comment or processing instruction; one left unclosed ends
  // the read with found still false.
  for (;;) {  // blanks and comments may come first
    skipSpace();
    if (StartsWith(page.substr(i), "<!--")) {
      const size_t end = page.find("-->", i + 4);
      if (end == std::string_view::npos) return dt;
      i = end + 3;
    } else if (StartsWith(page.substr(i), "<?")) {
      const size_t end = page.find('>', i);
      if (end == std::string_view::npos) return dt;
      i = end + 1;
    } else {
      break;
    }
  }
  // Case-insensitive, so "<!DOCTYPE" and "<!doctype" both match; fewer than nine bytes left can
  // never match.
  if (LowerAscii(page.substr(i, 9)) != "<!doctype") return dt;
  dt.found = true;
  i += 9;
  skipSpace();
  // The name runs to the next blank or '>': "<!DOCTYPE html>" gives "html", while "<!DOCTYPE>"
  // gives an empty name and sets quirks.
  const size_t nameAt = i;
  while (i < page.size() && !IsSpace(page[i]) && page[i] != '>') ++i;
  dt.name = LowerAscii(page.substr(nameAt, i - nameAt));
  if (dt.name.empty()) dt.quirks = true;
  // Returns false when no quote opens, or when a '>' or the end of the page comes before the
  // matching quote; on success i stands past the closing quote and out holds the lowered text,
  // e.g. "-//W3C//DTD HTML 4.01//EN" becomes "-//w3c//dtd html 4.01//en".
  const auto quoted = [&](std::string& out) {
    skipSpace();
    if (i >= page.size() || (page[i] != '"' && page[i] != '\'')) return false;
    const char quote = page[i++];
    const size_t from = i;
    while (i < page.size() && page[i] != quote && page[i] != '>') ++i;
    if (i >= page.size() || page[i] != quote) return false;
    out = LowerAscii(page.substr(from, i - from));
    ++i;
    return true;
  };
  skipSpace();
  const std::string keyword = LowerAscii(page.substr(i, 6));
  // A DOCTYPE that ends right after its name is read without the quirks flag; one that runs to the
  // end of the page without '>' leaves an empty keyword and takes the else branch below.
  if (i < page.size() && page[i] == '>') return dt;
  if (keyword == "public") {
    i += 6;
    if (!quoted(dt.publicId)) dt.quirks = true;
    else {
      skipSpace();
      // A system identifier after the public one is optional: PUBLIC "x"> is accepted, but PUBLIC
      // "x" followed by unquoted words sets quirks.
      if (i < page.size() && page[i] != '>' && !quoted(dt.systemId)) dt.quirks = true;
    }
  } else if (keyword == "system") {
    i += 6;
    if (!quoted(dt.systemId)) dt.quirks = true;
  } else {
    // Any other word after the name, as in "<!DOCTYPE html foo>", sets quirks.
    dt.quirks = true;
  }
  return dt;
}

}  // namespace

THtmlMode HtmlModeOf(std::string_view page) {
  const TDoctype dt = ReadDoctype(page);
  // No DOCTYPE, an unreadable one, or a name other than "html" all mean quirks.
  if (!dt.found || dt.quirks || dt.name != "html") return THtmlMode::Quirks;
  const std::string& pub = dt.publicId;
  // These are whole-string matches; the list below matches by prefix.
  if (pub == "-//w3o//dtd w3 html strict 3.0//en//" || pub == "-/w3c/dtd html 4.0 transitional/en" || pub == "html" ||
      dt.systemId == "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd")
    return THtmlMode::Quirks;
  // The identifiers were lowered on reading, so these lower-case prefixes match in any case.
  for (const char* prefix : kQuirksPublicPrefixes)
    if (StartsWith(pub, prefix)) return THtmlMode::Quirks;
  const bool html401 = StartsWith(pub, "-//w3c//dtd html 4.01 frameset//") ||
                       StartsWith(pub, "-//w3c//dtd html 4.01 transitional//");
  // HTML 4.01 Frameset or Transitional goes to quirks without a system identifier and to limited
  // quirks with one.
  if (html401 && dt.systemId.empty()) return THtmlMode::Quirks;
  if (html401 || StartsWith(pub, "-//w3c//dtd xhtml 1.0 frameset//") ||
      StartsWith(pub, "-//w3c//dtd xhtml 1.0 transitional//"))
    return THtmlMode::LimitedQuirks;
  // Everything left, including "<!DOCTYPE html>" with no identifiers, lays out in standards mode.
  return THtmlMode::Standards;
}

const char* HtmlDefaultStyleSheet(THtmlMode mode) {
  // Built once on the first call; the quirks rules come after the base rules, so where both set a
  // property with equal selector weight, the quirks value wins.
  static const std::string quirks = std::string(kSheet) + kQuirks;
  // The returned pointer stays valid for as long as the static strings live, so litehtml contexts
  // can keep it.
  return mode == THtmlMode::Quirks ? quirks.c_str() : kSheet;
}

// An exact, case-sensitive comparison against the six marked values in kSheet: "1em" or "1.0007EM"
// do not count as defaults.
bool IsDefaultBlockMargin(std::string_view value) {
  static const char* const kMarked[] = {"1.0007em", ".6707em", ".8307em", "1.3307em", "1.6707em", "2.3307em"};
  for (const char* marked : kMarked)
    if (value == marked) return true;
  return false;
}

}  // namespace vedar
