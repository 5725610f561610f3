/*
 * Reads test files as XML and turns each question into two HTML texts, the exam page E and the
 * report R, by replacing placeholder tags in their templates. ParseTestDocument settles the
 * encoding (a BOM, a declared UTF-8, otherwise 1251 converted to UTF-8), parses with pugixml and
 * records line starts for error messages and LineOf. NodeText and AttrText return node contents in
 * 1251. RenderQuestion fills in the question text, links, option rows or numbered slots and a
 * free-answer field. It draws ids from a shared TRenderState, so an answer's exam and report parts
 * carry the same id.
 */
#include "uQuestion.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <utility>
#include <vector>

#include "gPackUtils.h"
#include "skUtils.h"
#include "uCheck.h"
#include "uArrayInt.h"
#include "uMessages.h"
#include "uRandom.h"

namespace vedar {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// True only when the bytes begin exactly with "<?xml" and the part before "?>" has encoding, an
// optional blank, '=' and a quoted "utf-8" or "utf8", in any letter case. Example: encoding =
// 'UTF-8' gives true; encoding="windows-1251" gives false.
bool DeclaresUtf8(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return false;
  const size_t end = bytes.find("?>");
  if (end == std::string_view::npos) return false;
  const std::string decl = LowerCase(bytes.substr(0, end));
  size_t at = decl.find("encoding");
  if (at == std::string::npos) return false;
  // 8 is the length of "encoding".
  at += 8;
  auto skipBlanks = [&] { while (at < decl.size() && static_cast<unsigned char>(decl[at]) <= ' ') ++at; };
  skipBlanks();
  if (at >= decl.size() || decl[at] != '=') return false;
  ++at;
  skipBlanks();
  if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return false;
  // The closing quote must be the same character as the opening one.
  const size_t close = decl.find(decl[at], at + 1);
  if (close == std::string::npos) return false;
  const std::string value = decl.substr(at + 1, close - at - 1);
  return value == "utf-8" || value == "utf8";
}

// Compared in lower case, so <BR> counts as void.
bool IsVoidElement(std::string_view name) {
  static constexpr std::string_view kVoid[] = {"area", "base", "br",    "col",   "embed", "hr",    "img",
                                               "input", "link", "meta", "param", "source", "track", "wbr"};
  const std::string lower = LowerCase(name);
  for (std::string_view v : kVoid)
    if (lower == v) return true;
  return false;
}

// An "&" that starts an entity reference stays: XML leaves the ones it does not know (&nbsp;)
// in the value, and they must reach the HTML as entities.
bool StartsEntity(std::string_view s, size_t at) {
  // After the '&', an optional '#', then at least one letter or digit, then ';'. "&nbsp;",
  // "&#169;" and "&#x41;" pass; "& x" and "&abc" without ';' do not and get escaped.
  size_t i = at + 1;
  if (i < s.size() && s[i] == '#') ++i;
  const size_t first = i;
  while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) != 0)) ++i;
  return i > first && i < s.size() && s[i] == ';';
}

// In element text only &, < and > are escaped; '"' is escaped only in attribute values, because
// those are written between double quotes.
void AppendEscaped(std::string& out, std::string_view s, bool attribute) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '&' && !StartsEntity(s, i)) out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"' && attribute) out += "&quot;";
    else out += c;
  }
}

// Markup for HTML: empty non-void elements keep their end tag (a "<div/>" would stay open).
void AppendMarkup(std::string& out, const pugi::xml_node& node) {
  // Comments, processing instructions and other node types are dropped from the markup.
  switch (node.type()) {
    case pugi::node_pcdata:
      AppendEscaped(out, node.value(), false);
      break;
    // CDATA content is written raw, so markup inside it reaches the HTML as markup.
    case pugi::node_cdata:
      out += node.value();
      break;
    case pugi::node_element:
      out += '<';
      out += node.name();
      for (const pugi::xml_attribute& a : node.attributes()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        AppendEscaped(out, a.value(), true);
        out += '"';
      }
      // Only a childless void element closes itself; an empty div still gets "</div>", and a void
      // element with children gets an end tag too.
      if (!node.first_child() && IsVoidElement(node.name())) {
        out += "/>";
        break;
      }
      out += '>';
      for (const pugi::xml_node& child : node.children()) AppendMarkup(out, child);
      out += "</";
      out += node.name();
      out += '>';
      break;
    default:
      break;
  }
}

// Each match is replaced from left to right without rescanning the inserted text, so a replacement
// that contains 'from' does not loop. An empty 'from' or no match leaves s as it was. Example:
// "<a>x<a>" with "<a>" to "1" gives "1x1".
void Replace(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  size_t pos = s.find(from);
  if (pos == std::string::npos) return;
  std::string out;
  out.reserve(s.size() + to.size());
  size_t start = 0;
  for (; pos != std::string::npos; pos = s.find(from, start)) {
    out.append(s, start, pos - start);
    out += to;
    start = pos + from.size();
  }
  out.append(s, start);
  s = std::move(out);
}

// Pre-increment, so IdCounter always holds the last id handed out (RenderQuestion relies on this
// for the right-answer field).
std::string NextId(TRenderState& state) { return std::to_string(++state.IdCounter); }

// For id "7" this gives "<td tdparam7id>".
std::string TdParam(const std::string& id) { return "<td tdparam" + id + "id>"; }

// Cuts "<ansver>row</ansver>" out of the text and gives the row. An open tag without a close tag
// after it is a broken template: say so and leave the text alone, so the numbered slots still work.
bool TakeRowTemplate(std::string& text, std::string& row) {
  // Only the first <ansver> block is taken, and the match is case-sensitive. Example:
  // "a<ansver>R</ansver>b" gives the row "R" and leaves "ab".
  constexpr std::string_view kOpen = "<ansver>", kClose = "</ansver>";
  const size_t open = text.find(kOpen);
  if (open == std::string::npos) return false;
  const size_t close = text.find(kClose, open + kOpen.size());
  if (close == std::string::npos) {
    ShowMessage(T1251("В шаблоне нет закрывающего тега </ansver>"));
    return false;
  }
  row = text.substr(open + kOpen.size(), close - open - kOpen.size());
  text.erase(open, close + kClose.size() - open);
  return true;
}

struct TOptionBlock {
  std::vector<std::string> texts;
  std::string heading;  // the first title child
};

// Texts keep their file order. Non-element children, other elements and any title after the first
// are ignored.
TOptionBlock ReadOptionBlock(const pugi::xml_node& block) {
  TOptionBlock b;
  bool headingSeen = false;
  for (const pugi::xml_node& child : block.children()) {
    if (child.type() != pugi::node_element) continue;
    if (IsNamed(child, "text")) {
      b.texts.push_back(NodeText(child));
    } else if (!headingSeen && IsNamed(child, "title")) {
      b.heading = NodeText(child);
      headingSeen = true;
    }
  }
  return b;
}

// places[i]: where option i stands, 0-based.
std::vector<int> Places(int n, bool fileOrder) {
  // Without shuffling, option i stands at place i. Otherwise RandomOrder's list is read as "the
  // option at place p" and inverted. Example: n=3 and order 2,0,1 give places {1,2,0}.
  std::vector<int> places(static_cast<size_t>(n));
  std::iota(places.begin(), places.end(), 0);
  if (fileOrder || n == 0) return places;
  TArrayInt order;
  order.RandomOrder(n);
  for (int p = 0; p < n; ++p) places[static_cast<size_t>(order.Value(p))] = p;
  return places;
}

// Starts at slot n+1 and goes up until neither text has that slot, so a gap in the template's
// numbering ends the cutting. Example: n=3 cuts <ans4>…</ans4>, then <ans5>…, and stops at the
// first number found in neither text.
void CutLeftoverSlots(std::string& E, std::string& R, int n, std::string_view open, std::string_view close) {
  for (int k = n + 1;; ++k) {
    const std::string num = std::to_string(k) + ">";
    const bool inE = CutTaggedBlock(E, std::string(open) + num, std::string(close) + num);
    const bool inR = CutTaggedBlock(R, std::string(open) + num, std::string(close) + num);
    if (!inE && !inR) break;
  }
}

// With no such element, or an empty one, the placeholder stays in both texts. Otherwise the link
// is the format with dirTest plus the file name in its %s.
void ReplaceLink(std::string& E, std::string& R, const pugi::xml_node& question, const char* element,
                 std::string_view format, std::string_view placeholder, const TOptions& options) {
  const std::string file = NodeText(question.child(element));
  if (file.empty()) return;
  const std::string link = FormatOne(format, options.dirTest + file);
  Replace(E, placeholder, link);
  Replace(R, placeholder, link);
}

// Numbered slots: option i, in the file's order, goes to slot 1 + its place; the first option of
// the file is the right one.
void FillSlots(std::string& E, std::string& R, const std::vector<std::string>& texts,
               const std::vector<int>& places, const std::string& answerTag, TRenderState& state) {
  // Each option gets a fresh id. The key ends in '>', so slot 1 ("<id1>") never matches slot 10
  // ("<id10>"). Example: with places {1,2,0}, option 0 fills <answer2>, <id2> and <need2> = 1, and
  // option 2 fills slot 1.
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string id = NextId(state);
    const std::string k = std::to_string(places[i] + 1) + ">";
    Replace(E, answerTag + k, texts[i]);
    Replace(E, "<id" + k, id);
    Replace(R, answerTag + k, texts[i]);
    Replace(R, "<id" + k, id);
    Replace(R, "<td tdparam" + k, TdParam(id));
    Replace(E, "<need" + k, i == 0 ? "1" : "0");
  }
}

}  // namespace


namespace {

// The XML reader's reason, in the pupil's language.
std::string ParseErrorText(pugi::xml_parse_status status) {
  // Any status not listed here gets the general message.
  switch (status) {
    case pugi::status_out_of_memory: return T1251("не хватает памяти");
    case pugi::status_unrecognized_tag: return T1251("нераспознанный тег");
    case pugi::status_bad_pi: return T1251("ошибка в инструкции обработки (<?...?>)");
    case pugi::status_bad_comment: return T1251("ошибка в комментарии");
    case pugi::status_bad_cdata: return T1251("ошибка в разделе CDATA");
    case pugi::status_bad_doctype: return T1251("ошибка в объявлении типа документа");
    case pugi::status_bad_pcdata: return T1251("ошибка в тексте элемента");
    case pugi::status_bad_start_element: return T1251("ошибка в открывающем теге");
    case pugi::status_bad_attribute: return T1251("ошибка в атрибуте");
    case pugi::status_bad_end_element: return T1251("ошибка в закрывающем теге");
    case pugi::status_end_element_mismatch: return T1251("закрывающий тег не соответствует открывающему");
    case pugi::status_no_document_element: return T1251("в документе нет ни одного элемента");
    default: return T1251("файл не читается как XML");
  }
}

}  // namespace

// The tree lives on the heap, so it stays at one address when a TTestDocument is moved, and the
// nodes taken from it stay valid.
TTestDocument::TTestDocument() : doc_(std::make_unique<pugi::xml_document>()) {}

// The BOM is checked before the declaration. A file with neither is converted from 1251 even when
// its bytes are already UTF-8.
TTestDocument ParseTestDocument(std::string_view bytes, std::string* error) {
  TTestDocument doc;
  std::string utf8;
  if (bytes.starts_with(kUtf8Bom)) utf8 = bytes.substr(kUtf8Bom.size());
  else if (DeclaresUtf8(bytes)) utf8 = bytes;
  else utf8 = Cp1251ToUtf8(bytes);
  // The encoding is given, so the declaration's own is not consulted. Blank text between inline
  // elements is kept: "<b>a</b> <i>b</i>" must keep its space.
  const pugi::xml_parse_result result = doc.doc_->load_buffer(
      utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  // Lines are counted in the text the parser read: a 1251 letter is two bytes there, so a byte
  // offset would point past the author's place.
  doc.lineStarts_.push_back(0);
  // Each entry is the offset of a line's first byte: for "a\nbc\n" the list is {0,2,5}.
  for (size_t at = utf8.find('\n'); at != std::string::npos; at = utf8.find('\n', at + 1))
    doc.lineStarts_.push_back(at + 1);
  // On failure the tree is emptied, so callers see no partial document; the line starts are kept
  // for the message.
  if (!result) {
    doc.doc_->reset();
    if (error) {
      // The parser's offset is clamped into the text, so the line search and the column loop stay
      // inside utf8.
      const size_t offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), utf8.size());
      const auto next = std::upper_bound(doc.lineStarts_.begin(), doc.lineStarts_.end(), offset);
      const size_t line = static_cast<size_t>(next - doc.lineStarts_.begin());
      size_t column = 1;  // in letters, as an editor counts them
      // Bytes of the form 10xxxxxx are UTF-8 continuation bytes and are not counted, so a two-byte
      // Cyrillic letter adds one column. Offset 3 above gives column 2.
      for (size_t at = doc.lineStarts_[line - 1]; at < offset; ++at)
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) ++column;
      *error = ParseErrorText(result.status) + T1251(", строка ") + std::to_string(line) + T1251(", столбец ") +
               std::to_string(column);
    }
  }
  return doc;
}

// Returns the 1-based line of the node's start, found the same way as a parse error's line; it is
// 0 when the node has no offset or no text was parsed.
int TTestDocument::LineOf(const pugi::xml_node& node) const {
  const ptrdiff_t offset = node.offset_debug();
  if (offset < 0 || lineStarts_.empty()) return 0;
  return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<size_t>(offset)) -
                          lineStarts_.begin());
}

// Uses the same two tests that decide in ParseTestDocument whether the bytes are converted from
// 1251.
bool TestFileIsUtf8(std::string_view bytes) { return bytes.starts_with(kUtf8Bom) || DeclaresUtf8(bytes); }

TTestDocument LoadTestFile(const std::string& name) {
  const std::unique_ptr<TPack> pack = OpenPackStream(name);
  // An empty file gives an empty document without any message.
  if (pack->Bytes().empty()) return {};
  std::string error;
  TTestDocument doc = ParseTestDocument(pack->Bytes(), &error);
  // A parse error is shown, but the emptied document is still returned, so the caller must cope
  // with having no nodes.
  if (!error.empty()) ShowMessage(T1251("Ошибка в файле теста ") + name + "\r\n" + error);
  return doc;
}

// Direct text and CDATA children are appended as parsed, and element children as HTML markup.
// Everything is converted to 1251 at the end. Example: <TEXT>a <b>c</b></TEXT> gives "a <b>c</b>".
std::string NodeText(const pugi::xml_node& node) {
  std::string out;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    else AppendMarkup(out, child);
  }
  return Utf8ToCp1251(out);
}

std::string AttrText(const pugi::xml_node& node, const char* name) {
  return Utf8ToCp1251(node.attribute(name).value());
}

// Only elements match, and the name is compared without regard to case, so <Text> and <TEXT> both
// match "text".
bool IsNamed(const pugi::xml_node& node, std::string_view name) {
  return node.type() == pugi::node_element && SameText(Utf8ToCp1251(node.name()), name);
}

// A missing attribute gives an empty string in its place.
TListData ReadListData(const pugi::xml_node& listdata) {
  return {AttrText(listdata, "title"), AttrText(listdata, "template"), AttrText(listdata, "rep_title"),
          AttrText(listdata, "rep_body")};
}

// Each tag's first occurrence is found on its own, without regard to case. The result is true when
// both tags exist; when the close tag comes first, nothing is cut. Otherwise the text from the
// open tag through the end of the close tag is erased, and the max keeps at least the whole open
// tag.
bool CutTaggedBlock(std::string& text, std::string_view openTag, std::string_view closeTag) {
  if (openTag.empty() || closeTag.empty()) return false;
  const std::string lower = LowerCase(text);  // 1251 case mapping keeps byte positions
  const size_t open = lower.find(LowerCase(openTag));
  const size_t close = lower.find(LowerCase(closeTag));
  if (open == std::string::npos || close == std::string::npos) return false;
  if (close >= open) text.erase(open, std::max(close + closeTag.size(), open + openTag.size()) - open);
  return true;
}

void RenderQuestion(const pugi::xml_node& question, std::string& E, std::string& R, int typeTest,
                    const TOptions& options, TRenderState& state) {
  // Row templates are taken out before anything is replaced, so their placeholders are filled once
  // per row and not once for the page.
  std::string examRow, reportRow;
  const bool examRows = TakeRowTemplate(E, examRow);
  const bool reportRows = TakeRowTemplate(R, reportRow);

  const pugi::xml_node block1 = question.child("QUESTBLOCK1");
  // A missing QUESTBLOCK1, and later a missing QUESTBLOCK2, stops rendering after a message and
  // leaves the remaining placeholders in E and R.
  if (!block1) {
    ShowMessage(T1251("Не найдена нода QUESTBLOCK1"));
    return;
  }
  if (const pugi::xml_node text = block1.child("TEXT")) {
    const std::string quest = NodeText(text);
    Replace(E, "<quest>", quest);
    Replace(R, "<quest>", quest);
  }
  ReplaceLink(E, R, question, "TEXTFN", options.cReadLink, "<hrefText>", options);
  ReplaceLink(E, R, question, "SOUNDFN", options.cSoundLink, "<hrefSound>", options);

  const pugi::xml_node block2 = question.child("QUESTBLOCK2");
  if (!block2) {
    ShowMessage(T1251("Не найдена нода QUESTBLOCK2"));
    return;
  }
  const TOptionBlock first = ReadOptionBlock(block2);
  const int n = static_cast<int>(first.texts.size());
  const pugi::xml_node right = question.child("RIGHTANSWER");
  // Options keep their file order when the question has RIGHTANSWER or the test type asks for it;
  // otherwise they are shuffled.
  const std::vector<int> places = Places(n, right || typeTest == kKeepOptionOrder);
  if (const pugi::xml_attribute separ = right.attribute("separ"))
    Replace(R, "<separ>", Utf8ToCp1251(separ.value()));
  if (!first.heading.empty()) {
    Replace(E, "<title1>", first.heading);
    Replace(R, "<title1>", first.heading);
  }

  // Rows are shuffled here, not by Places: RandomInt(100) + 51 random pair swaps of the index
  // list, where a pair with a == b changes nothing. Every row uses the slot-1 placeholders.
  if (examRows) {
    std::vector<int> at(static_cast<size_t>(n));
    std::iota(at.begin(), at.end(), 0);
    const int swaps = RandomInt(100) + 51;
    for (int s = 0; n > 0 && s < swaps; ++s) {
      const int a = RandomInt(n);
      const int b = RandomInt(n);
      std::swap(at[static_cast<size_t>(a)], at[static_cast<size_t>(b)]);
    }
    std::string examText, reportText;
    // Index 0, the file's first and right option, gets need 1, and an option's exam row and report
    // row share one id. Each row is put after a CRLF.
    for (const int i : at) {
      const std::string& text = first.texts[static_cast<size_t>(i)];
      const std::string id = NextId(state);
      std::string row = examRow;
      Replace(row, "<answer1>", text);
      Replace(row, "<id1>", id);
      Replace(row, "<need1>", i == 0 ? "1" : "0");
      examText += "\r\n" + row;
      row = reportRow;
      Replace(row, "<answer1>", text);
      Replace(row, "<id1>", id);
      Replace(row, "<td tdparam1>", TdParam(id));
      reportText += "\r\n" + row;
    }
    Replace(E, "<ansver_place>", examText);
    // A report without a row template has no rows to put in.
    if (reportRows) Replace(R, "<ansver_place>", reportText);
  } else {
    FillSlots(E, R, first.texts, places, "<answer", state);
  }
  // This runs in both branches, so numbered slots above n are cut even when rows were used.
  CutLeftoverSlots(E, R, n, "<ans", "</ans");

  // The second block keeps its file order when it has a title; otherwise it is shuffled.
  if (const pugi::xml_node block3 = question.child("QUESTBLOCK3")) {
    const TOptionBlock second = ReadOptionBlock(block3);
    const int n2 = static_cast<int>(second.texts.size());
    const std::vector<int> places2 = Places(n2, !second.heading.empty());
    if (!second.heading.empty()) {
      Replace(E, "<title2>", second.heading);
      Replace(R, "<title2>", second.heading);
    }
    FillSlots(E, R, second.texts, places2, "<answer2_", state);
    CutLeftoverSlots(E, R, n2, "<ans2_", "</ans2_");
  }

  // A single id is made for a text field when the exam page has id_textfield, or when the report
  // has inputparam1 and no id= yet.
  if (E.find("id_textfield") != std::string::npos ||
      (R.find("inputparam1") != std::string::npos && R.find("id=") == std::string::npos)) {
    const std::string id = NextId(state);
    Replace(E, "<id_textfield>", id);
    Replace(R, "<id_textfield>", id);
    Replace(R, "inputparam1", "id=\"" + id + "\"");
  }

  // A missing RIGHTANSWER gives empty text, which leads to the else branch.
  const std::string answer = NodeText(right);
  if (!answer.empty()) {
    // No new id is drawn: IdCounter holds the last id handed out, which is the text field's id
    // when one was made just above.
    const std::string id = std::to_string(state.IdCounter);
    // This runs before <need> itself is replaced, so the key still finds the input whose value is
    // the placeholder.
    Replace(R, "value=\"<need>\"", "value=\"<need>\" id=\"" + id + "\" testtype=\"B\"");
    // The report shows the answer as a pupil reads it; the check keeps the stored form.
    // The course's own text: its character references show as the characters they name.
    const std::string shown = HtmlTextKeepingReferences(ShownAnswer(answer, Utf8ToCp1251(right.attribute("separ").value())));
    Replace(R, "<rightanswer>", shown);
    Replace(R, "<need>", shown);
    // FieldIds and FieldAnsvers grow together, so entry i of each belongs to the same field.
    state.FieldIds.push_back(id);
    state.FieldAnsvers.push_back(answer);
  } else {
    // With no right answer, the <rans> block is cut from the report and any <need> is blanked.
    CutTaggedBlock(R, "<rans>", "</rans>");
    Replace(R, "<need>", "");
  }
}

}  // namespace vedar
