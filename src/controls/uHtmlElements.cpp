#include "uHtmlElements.h"

#include <litehtml/el_anchor.h>
#include <litehtml/el_body.h>
#include <litehtml/el_break.h>
#include <litehtml/el_div.h>
#include <litehtml/el_font.h>
#include <litehtml/el_image.h>
#include <litehtml/el_para.h>
#include <litehtml/el_table.h>
#include <litehtml/el_td.h>
#include <litehtml/el_tr.h>

#include <QPainter>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "uHtmlContainer.h"
#include "uHtmlPieces.h"
#include "uHtmlStyle.h"

namespace vedar {

namespace {

using TAddStyle = std::function<void(const char* property, const std::string& value)>;

std::string Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return std::string(s);
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool AllOf(std::string_view s, const char* chars) {
  return !s.empty() && s.find_first_not_of(chars) == std::string_view::npos;
}

std::string AttrOf(const litehtml::element& el, const char* name) {
  const char* v = el.get_attr(name);
  return v ? Trimmed(v) : std::string();
}

litehtml::element::ptr AncestorTagged(const litehtml::element& el, const char* tag) {
  for (auto p = el.parent(); p; p = p->parent())
    if (std::string_view(p->get_tagName()) == tag) return p;
  return nullptr;
}

std::string Px(int n) { return std::to_string(n) + "px"; }

THtmlMode ModeOf(const litehtml::element& el) {
  return static_cast<const THtmlContainer*>(el.get_document()->container())->mode;
}

// How the nearest aligning ancestor places a table that has no align of its own: browsers
// centre or right-align whole tables inside <center> and inside elements with align=center|right,
// while a style's text-align moves only text. Empty when the table stays at the left.
std::string ContainerTableAlign(const litehtml::element& table) {
  for (auto p = table.parent(); p; p = p->parent()) {
    const std::string_view tag = p->get_tagName();
    if (tag == "center") return "center";
    if (tag == "table" || tag == "body") return {};
    if (tag == "div" || tag == "p" || tag == "td" || tag == "th" || tag == "tr" ||
        (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6')) {
      const std::string a = Lower(AttrOf(*p, "align"));
      if (a == "center" || a == "middle") return "center";
      if (a == "right") return "right";
      if (!a.empty()) return {};  // a cell without align takes its row's
    }
  }
  return {};
}

// Maps the presentational attributes of one element to its style; litehtml applies these
// below every style sheet of the page, as HTML ranks them.
void ApplyLegacyAttributes(const litehtml::element& el, const TAddStyle& add) {
  const std::string tag = el.get_tagName();
  auto attr = [&](const char* name) { return AttrOf(el, name); };
  auto has = [&](const char* name) { return el.get_attr(name) != nullptr; };
  auto color = [&](const char* name, const char* property) {
    if (std::string c = LegacyColor(attr(name)); !c.empty()) add(property, c);
  };
  auto length = [&](const char* name, const char* property) {
    if (std::string l = LegacyLength(attr(name)); !l.empty()) add(property, l);
  };
  auto number = [&](const char* name, int fallback) {
    const std::string v = attr(name);
    return AllOf(v, "0123456789") ? std::atoi(v.c_str()) : fallback;
  };
  auto image = [&]() {
    if (std::string b = attr("background"); !b.empty()) add("background-image", "url('" + b + "')");
  };
  auto textAlign = [&](const std::string& align) {
    const std::string a = Lower(align);
    if (a == "left" || a == "right" || a == "center" || a == "justify") add("text-align", a);
    else if (a == "middle") add("text-align", "center");
  };
  auto verticalAlign = [&](const std::string& valign) {
    const std::string v = Lower(valign);
    if (v == "top" || v == "bottom" || v == "middle" || v == "baseline") add("vertical-align", v);
    else if (v == "center") add("vertical-align", "middle");
  };
  auto floatOrCenter = [&](const std::string& align) {
    const std::string a = Lower(align);
    if (a == "left" || a == "right") add("float", a);
    if (a == "center") add("margin-left", "auto"), add("margin-right", "auto");
  };

  if (tag == "body") {
    color("bgcolor", "background-color");
    color("text", "color");
    image();
    if (int n = number("leftmargin", number("marginwidth", -1)); n >= 0) add("margin-left", Px(n));
    if (int n = number("rightmargin", number("marginwidth", -1)); n >= 0) add("margin-right", Px(n));
    if (int n = number("topmargin", number("marginheight", -1)); n >= 0) add("margin-top", Px(n));
    if (int n = number("bottommargin", number("marginheight", -1)); n >= 0)
      add("margin-bottom", Px(n));
  } else if (tag == "table") {
    color("bgcolor", "background-color");
    image();
    length("width", "width");
    length("height", "height");
    if (has("align")) {
      floatOrCenter(attr("align"));
    } else if (const std::string a = ContainerTableAlign(el); a == "center") {
      add("margin-left", "auto"), add("margin-right", "auto");
    } else if (a == "right") {
      add("margin-left", "auto"), add("margin-right", "0");
    }
    if (has("border")) {
      // A table of its own border colour has flat borders of that colour; without one, raised.
      const int n = number("border", 1);
      const std::string c = LegacyColor(attr("bordercolor"));
      add("border-width", Px(n));
      add("border-style", n > 0 ? (c.empty() ? "outset" : "solid") : "none");
      add("border-color", c.empty() ? "#808080" : c);
    }
    if (int n = number("cellspacing", -1); n >= 0) add("border-spacing", Px(n));
  } else if (tag == "td" || tag == "th") {
    const auto row = AncestorTagged(el, "tr");
    const auto table = AncestorTagged(el, "table");
    // A row's colour and alignment reach its cells, whatever litehtml does with rows.
    std::string bg = attr("bgcolor");
    if (bg.empty() && row) bg = AttrOf(*row, "bgcolor");
    if (std::string c = LegacyColor(bg); !c.empty()) add("background-color", c);
    image();
    length("width", "width");
    length("height", "height");
    std::string align = attr("align");
    if (align.empty() && row) align = AttrOf(*row, "align");
    textAlign(align);
    std::string valign = attr("valign");
    if (valign.empty() && row) valign = AttrOf(*row, "valign");
    verticalAlign(valign);
    if (has("nowrap")) add("white-space", "nowrap");
    if (table) {
      const std::string pad = AttrOf(*table, "cellpadding");
      if (AllOf(pad, "0123456789")) add("padding", pad + "px");
      const std::string border = AttrOf(*table, "border");
      if (table->get_attr("border") && (border.empty() || std::atoi(border.c_str()) > 0)) {
        const std::string c = LegacyColor(AttrOf(*table, "bordercolor"));
        add("border", c.empty() ? std::string("1px inset #808080") : "1px solid " + c);
      }
    }
  } else if (tag == "tr") {
    color("bgcolor", "background-color");
    length("height", "height");
  } else if (tag == "font") {
    color("color", "color");
    if (std::string face = attr("face"); !face.empty()) add("font-family", face);
    if (std::string size = attr("size"); !size.empty()) {
      const int defaultPx = el.get_document()->container()->get_default_font_size();
      if (int px = LegacyFontPixels(size, defaultPx); px > 0) add("font-size", Px(px));
    }
  } else if (tag == "img") {
    length("width", "width");
    length("height", "height");
    if (int n = number("border", -1); n >= 0) {
      add("border-width", Px(n));
      add("border-style", "solid");
      // A linked picture's frame has the link's colour, as its text would.
      if (const auto link = AncestorTagged(el, "a"); link && link->get_attr("href")) {
        std::string c;
        if (auto body = AncestorTagged(el, "body")) c = LegacyColor(AttrOf(*body, "link"));
        add("border-color", c.empty() ? "#0000ff" : c);
      }
    }
    const std::string a = Lower(attr("align"));
    if (a == "left" || a == "right") add("float", a);
    else if (a == "middle" || a == "absmiddle" || a == "center") add("vertical-align", "middle");
    else if (a == "top") add("vertical-align", "top");
    else if (a == "texttop") add("vertical-align", "text-top");
    else if (a == "bottom" || a == "baseline") add("vertical-align", "baseline");
    else if (a == "absbottom") add("vertical-align", "bottom");
    if (int n = number("hspace", -1); n >= 0) add("margin-left", Px(n)), add("margin-right", Px(n));
    if (int n = number("vspace", -1); n >= 0) add("margin-top", Px(n)), add("margin-bottom", Px(n));
  } else if (tag == "hr") {
    length("width", "width");
    if (int n = number("size", -1); n >= 0) add("height", Px(std::max(0, n - 2)));
    const std::string a = Lower(attr("align"));
    if (a == "left") add("margin-left", "0"), add("margin-right", "auto");
    if (a == "right") add("margin-left", "auto"), add("margin-right", "0");
    const std::string c = LegacyColor(attr("color"));
    if (has("noshade") || !c.empty()) {
      const std::string shade = c.empty() ? "#808080" : c;
      add("border-style", "solid");
      add("border-color", shade);
      add("background-color", shade);
    }
  } else if (tag == "ul" || tag == "ol" || tag == "li") {
    // Case matters: type="a" and type="A" differ.
    const std::string t = attr("type");
    static const std::pair<const char*, const char*> kTypes[] = {
        {"1", "decimal"},         {"a", "lower-alpha"}, {"A", "upper-alpha"},
        {"i", "lower-roman"},     {"I", "upper-roman"}, {"disc", "disc"},
        {"circle", "circle"},     {"square", "square"}};
    for (const auto& [key, value] : kTypes)
      if (t == key || (t.size() > 1 && Lower(t) == key)) add("list-style-type", value);
  } else if (tag == "a") {
    if (has("href")) {
      if (auto body = AncestorTagged(el, "body"))
        if (std::string c = LegacyColor(AttrOf(*body, "link")); !c.empty()) add("color", c);
    }
  } else if (tag == "br") {
    const std::string c = Lower(attr("clear"));
    if (c == "all" || c == "both") add("clear", "both");
    else if (c == "left" || c == "right") add("clear", c);
  } else if (tag == "p" || tag == "div" || tag == "caption" || tag == "center" ||
             (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6')) {
    textAlign(attr("align"));
  }
}

// An inline element with nothing in it (<a name=top></a>) makes no line, so blocks around it
// touch as if it were not there.
bool EmptyInline(const litehtml::element& e) {
  if (e.get_display() != litehtml::display_inline || e.is_break()) return false;
  for (size_t i = 0; i < e.get_children_count(); ++i) {
    const litehtml::element::ptr child = e.get_child(static_cast<int>(i));
    if (!child->is_white_space() && !child->is_comment()) return false;
  }
  return true;
}

bool OutOfFlow(const litehtml::element& e) {
  return e.is_white_space() || e.get_display() == litehtml::display_none || e.get_float() != litehtml::float_none ||
         e.get_element_position() == litehtml::element_position_absolute ||
         e.get_element_position() == litehtml::element_position_fixed || EmptyInline(e);
}

// The top margin a block takes from the first block inside it when it touches its edge: litehtml
// reads a block's margin before it lays the block out, so without this it collapses one level
// only and nested blocks (<center><h2>, <div><p>) keep both margins. The first block's margins are
// worked out here (it works out its own first block's in turn), not taken from the last layout:
// the first layout of a page must come out as every later one.
int CollapsedTopMargin(const litehtml::element& el, int contentWidth) {
  int margin = el.margin_top();
  if (el.is_floats_holder() || !el.collapse_top_margin()) return margin;
  for (size_t i = 0; i < el.get_children_count(); ++i) {
    const litehtml::element::ptr child = el.get_child(static_cast<int>(i));
    if (OutOfFlow(*child)) continue;
    const litehtml::style_display d = child->get_display();
    if (d == litehtml::display_block || d == litehtml::display_list_item) {
      child->calc_outlines(std::max(0, contentWidth));
      margin = std::max(margin, child->margin_top());
    }
    break;
  }
  return margin;
}

// Which block comes right before an element among its siblings (none when inline content or
// nothing lies between). Worked out for all the children of a parent in one pass, the first time
// one of them asks: the page does not change after it is read.
// Also whether it is the first or the last thing in its parent's flow.
struct TSiblingLink {
  litehtml::element* previousBlock = nullptr;
  bool first = false, last = false;
  bool linked = false;
};

void LinkSiblings(const litehtml::element& parent) {
  const int count = static_cast<int>(parent.get_children_count());
  int firstIn = count, lastIn = -1;
  for (int i = 0; i < count; ++i)
    if (!OutOfFlow(*parent.get_child(i))) {
      firstIn = std::min(firstIn, i);
      lastIn = i;
    }
  litehtml::element* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    const litehtml::element::ptr child = parent.get_child(i);
    if (auto* link = dynamic_cast<TSiblingLink*>(child.get())) {
      link->previousBlock = previous;
      link->first = i == firstIn;
      link->last = i == lastIn;
      link->linked = true;
    }
    if (OutOfFlow(*child)) continue;
    const litehtml::style_display d = child->get_display();
    previous = d == litehtml::display_block || d == litehtml::display_list_item || d == litehtml::display_table
                   ? child.get()
                   : nullptr;
  }
}

TSiblingLink* LinkOf(const litehtml::element& el) {
  auto* link = dynamic_cast<TSiblingLink*>(const_cast<litehtml::element*>(&el));
  if (link && !link->linked)
    if (const auto parent = el.parent()) LinkSiblings(*parent);
  return link;
}

// Whether `el` touches the top (or bottom) edge of the body or a table cell: the first (last)
// thing in its parent's flow, through plain wrappers that have no border or padding there.
bool AtContainerEdge(const litehtml::element& el, bool top) {
  for (const litehtml::element* e = &el;;) {
    const TSiblingLink* link = LinkOf(*e);
    if (!link || !(top ? link->first : link->last)) return false;
    const litehtml::element::ptr parent = e->parent();
    if (!parent) return false;
    // Where a long page was cut into pieces the edge is not the page's.
    if (const char* cut = parent->get_attr(kHtmlCutAttr); cut && std::strstr(cut, top ? "top" : "bottom"))
      return false;
    const std::string_view tag = parent->get_tagName();
    if (tag == "body" || tag == "td" || tag == "th") return true;
    if (tag != "div" && tag != "center" && tag != "form") return false;
    if (top ? !parent->collapse_top_margin() : !parent->collapse_bottom_margin()) return false;
    e = parent.get();
  }
}

// How far an inline element raises its content above its parent's baseline (below: negative), as a
// browser does for vertical-align super (a third of the parent's font size and a pixel), sub (a
// fifth and a pixel), a length and a percentage of the line height. Read from the element's own
// style: litehtml passes vertical-align on to the children, and reads no lengths.
int BaselineShift(const litehtml::element& el) {
  const char* value = el.get_style_property("vertical-align", false, nullptr);
  if (!value) return 0;
  const bool super = litehtml::t_strcasecmp(value, "super") == 0;
  if (super || litehtml::t_strcasecmp(value, "sub") == 0) {
    const litehtml::element::ptr parent = el.parent();
    const double size = parent ? parent->get_font_size() : el.get_font_size();
    return static_cast<int>(std::lround(super ? size / 3 + 1 : -(size / 5 + 1)));
  }
  if (!(std::isdigit(static_cast<unsigned char>(*value)) || *value == '-' || *value == '+' || *value == '.')) return 0;
  // Kept within a million pixels, so that sums over the nesting levels and the lines stay in int.
  constexpr double kFar = 1 << 20;
  const std::string_view v(value);
  const double shift = v.back() == '%' ? std::atof(value) * el.line_height() / 100
                                       : el.get_document()->cvt_units(value, el.get_font_size());
  return static_cast<int>(std::lround(std::clamp(shift, -kFar, kFar)));
}

// litehtml sets all the text of a line on one baseline and makes the line as tall as its tallest
// font. A browser raises (lowers) the content of a shifted inline element from its parent's
// baseline, each nested level again, and makes the line the union of its boxes: the block's strut
// (where it counts), each text with its line height and each inline block. Lines without shifted
// content stay as litehtml made them; the others are made that union, and what follows moves.
struct TRaised {
  int grown = 0;      // all the lines together
  int firstDrop = 0;  // how far the first line's content went down, when the first box is a line
  int trailing = 0;   // how far the last line reaches below its box
};

TRaised RaiseShiftedContent(litehtml::element& block, litehtml::box::vector& boxes) {
  TRaised raised;
  int& moved = raised.grown;
  int& trailing = raised.trailing;
  const litehtml::element* cachedParent = nullptr;
  int cachedShift = 0;
  auto shiftOf = [&](const litehtml::element::ptr& item) {
    const litehtml::element::ptr parent = item->parent();
    if (!parent || parent.get() == &block) return 0;
    if (parent.get() != cachedParent) {
      cachedParent = parent.get();
      cachedShift = 0;
      for (auto p = parent; p && p.get() != &block; p = p->parent())
        if (p->get_display() == litehtml::display_inline) cachedShift += BaselineShift(*p);
    }
    return cachedShift;
  };
  // The box a text of this font and line height takes, its baseline at `baseline`.
  auto textBox = [](const litehtml::font_metrics& fm, int lineHeight, int baseline) {
    const int top = baseline - fm.ascent - (lineHeight - fm.height) / 2;
    return std::pair{top, top + lineHeight};
  };
  litehtml::elements_vector items;
  std::vector<int> shifts;
  for (const auto& box : boxes) {
    if (moved) box->y_shift(moved);
    trailing = 0;
    if (box->get_type() != litehtml::box_line) continue;
    items.clear();
    box->get_elements(items);
    shifts.assign(items.size(), 0);
    bool any = false;
    int baseline = INT_MIN;  // the line's, where litehtml set all its text
    for (size_t i = 0; i < items.size(); ++i) {
      const litehtml::element::ptr& item = items[i];
      if (item->skip()) continue;
      const bool text = item->get_display() == litehtml::display_inline_text;
      shifts[i] = shiftOf(item) + (text ? 0 : BaselineShift(*item));
      any = any || shifts[i] != 0;
      if (text && baseline == INT_MIN) {
        litehtml::font_metrics fm;
        item->get_font(&fm);
        baseline = item->get_position().y + fm.ascent;
      }
    }
    if (!any) continue;
    int top = INT_MAX, bottom = INT_MIN;
    auto unite = [&](std::pair<int, int> range) {
      top = std::min(top, range.first);
      bottom = std::max(bottom, range.second);
    };
    litehtml::font_metrics fm;
    if (baseline == INT_MIN) {
      unite({box->top(), box->bottom()});  // no text to find the baseline by
    } else if (block.line_height() > 0) {
      block.get_font(&fm);
      unite(textBox(fm, block.line_height(), baseline));
    }
    for (size_t i = 0; i < items.size(); ++i) {
      const litehtml::element::ptr& item = items[i];
      if (item->skip()) continue;
      if (item->get_display() == litehtml::display_inline_text) {
        item->get_font(&fm);
        unite(textBox(fm, item->line_height(), item->get_position().y + fm.ascent - shifts[i]));
      } else {
        unite({item->top() - shifts[i], item->bottom() - shifts[i]});
      }
    }
    const int above = box->top() - top, below = bottom - box->bottom();
    if (above) box->y_shift(above);
    for (size_t i = 0; i < items.size(); ++i)
      if (shifts[i] && !items[i]->skip()) items[i]->get_position().y -= shifts[i];
    if (box == boxes.front()) raised.firstDrop = above;
    moved += above + below;
    trailing = below;
  }
  return raised;
}

// The letter spacing (pixels) and small capitals of an element's text, as our elements keep them
// for their children: both are inherited, and reading them through every ancestor's style for
// every element would cost a walk to the root each.
struct TTextVariant {
  double letterSpacing = 0;
  bool smallCaps = false;
};

struct TTextVariantHolder {
  TTextVariant textVariant;
};

TTextVariant InheritedTextVariant(const litehtml::element& el, int fontSize);

// A letter-spacing value in pixels (fractions kept, as a browser spaces them: 0.3em of 16 pixels
// is 4.8); "normal" is none.
double LetterSpacingPixels(const litehtml::element& el, const char* value, int fontSize) {
  if (litehtml::t_strcasecmp(value, "normal") == 0) return 0;
  litehtml::css_length length;
  length.fromString(value);
  switch (length.units()) {
    case litehtml::css_units_em: return length.val() * fontSize;
    case litehtml::css_units_ex: return length.val() * fontSize / 2;
    case litehtml::css_units_px: return length.val();
    case litehtml::css_units_pt: return length.val() * 96 / 72;
    default: return el.get_document()->cvt_units(value, fontSize);
  }
}

// The element's own values where its style sets them, else its parent's.
TTextVariant TextVariantOf(const litehtml::element& el, int fontSize) {
  const char* spacing = el.get_style_property("letter-spacing", false, nullptr);
  const char* caps = el.get_style_property("font-variant", false, nullptr);
  const bool inheritSpacing = !spacing || litehtml::t_strcasecmp(spacing, "inherit") == 0;
  const bool inheritCaps = !caps || litehtml::t_strcasecmp(caps, "inherit") == 0;
  TTextVariant v;
  if (inheritSpacing || inheritCaps)
    if (const litehtml::element::ptr parent = el.parent()) v = InheritedTextVariant(*parent, parent->get_font_size());
  if (!inheritSpacing) v.letterSpacing = LetterSpacingPixels(el, spacing, fontSize);
  if (!inheritCaps) v.smallCaps = litehtml::t_strcasecmp(caps, "small-caps") == 0;
  return v;
}

TTextVariant InheritedTextVariant(const litehtml::element& el, int fontSize) {
  if (const auto* holder = dynamic_cast<const TTextVariantHolder*>(&el)) return holder->textVariant;
  return TextVariantOf(el, fontSize);
}

litehtml::vertical_align OwnVerticalAlign(const litehtml::element& el) {
  const char* own = el.get_style_property("vertical-align", false, "baseline");
  return static_cast<litehtml::vertical_align>(
      litehtml::value_index(own, vertical_align_strings, litehtml::va_baseline));
}

template <class Base>
class TLegacy : public Base, public TSiblingLink, public TTextVariantHolder {
 public:
  explicit TLegacy(const std::shared_ptr<litehtml::document>& doc) : Base(doc) {}
  void parse_attributes() override {
    Base::parse_attributes();
    ApplyLegacyAttributes(*this, [this](const char* property, const std::string& value) {
      this->m_style.add_property(property, value.c_str(), nullptr, false, this);
    });
    // The body and its wrappers where a long page was cut: their edges belong to the pieces
    // before and after.
    if (const char* cut = this->get_attr(kHtmlCutAttr))
      for (const char* edge : {"top", "bottom"})
        if (std::strstr(cut, edge))
          for (const char* property : {"margin-", "padding-", "border-"})
            this->m_style.add_property((std::string(property) + edge + (property[0] == 'b' ? "-width" : "")).c_str(),
                                       "0", nullptr, true, this);
  }
  // litehtml passes vertical-align on to the children as if it were inherited: a cell's valign
  // would move the pictures in its lines. An element aligns by its own style alone (a rule for
  // every element in the default sheet did the same at twice the cost of styling a page).
  void parse_styles(bool is_reparse) override {
    Base::parse_styles(is_reparse);
    this->m_vertical_align = OwnVerticalAlign(*this);
  }
  int render(int x, int y, int max_width, bool second_pass) override {
    // Quirks and limited quirks: a block's own line height counts only when text stands in it
    // directly. Lines of text all in a smaller <font> are as tall as that font's lines, as in a
    // browser (a paragraph in <font size=2> is a quarter shorter than in the page's font).
    if (!strutChecked_) {
      strutChecked_ = true;
      if (ModeOf(*this) != THtmlMode::Standards) {
        const litehtml::style_display d = this->m_display;
        if ((d == litehtml::display_block || d == litehtml::display_table_cell) && !this->is_break() && !HasOwnText()) {
          this->m_line_height = 0;
          // nor its descent: a picture alone on a line leaves no gap under it
          this->m_font_metrics.descent = 0;
        }
      }
    }
    // litehtml lays a block out again from inside its own layout (a second pass at the width found):
    // the lines are raised once, after the outermost pass.
    ++renderDepth_;
    const int used = Base::render(x, y, max_width, second_pass);
    --renderDepth_;
    if (renderDepth_ == 0) {
      raised_ = RaiseShiftedContent(*this, this->m_boxes);
      int fixed = 0;
      if (raised_.grown && !this->get_predefined_height(fixed)) this->m_pos.height += raised_.grown;
    }
    if (this->m_text_align == litehtml::text_align_justify) Justify();
    return used;
  }
  // litehtml knows neither letter-spacing nor small capitals: the font carries them to the
  // container, which measures and draws the text with them.
  void init_font() override {
    Base::init_font();
    textVariant = TextVariantOf(*this, this->m_font_size);
    const std::string variant = HtmlFontVariant(textVariant.letterSpacing, textVariant.smallCaps);
    if (variant.empty()) return;
    const char* family = this->get_style_property("font-family", true, nullptr);
    if (!family || litehtml::t_strcasecmp(family, "inherit") == 0)
      family = this->get_document()->container()->get_default_font_name();
    this->m_font = this->get_document()->get_font(
        (std::string(family) + variant).c_str(), this->m_font_size,
        this->get_style_property("font-weight", true, "normal"), this->get_style_property("font-style", true, "normal"),
        this->get_style_property("text-decoration", true, "none"), &this->m_font_metrics);
  }
  // A cell's middle or bottom alignment goes by its content's height, which the raised lines grew.
  void apply_vertical_align() override {
    auto& boxes = this->m_boxes;
    if (raised_.trailing == 0 || boxes.empty()) return Base::apply_vertical_align();
    const int content = boxes.back()->bottom() + raised_.trailing;
    if (this->m_pos.height <= content) return;
    int add = 0;
    if (this->m_vertical_align == litehtml::va_middle) add = (this->m_pos.height - content) / 2;
    else if (this->m_vertical_align == litehtml::va_bottom) add = this->m_pos.height - content;
    if (add)
      for (const auto& box : boxes) box->y_shift(add);
  }
  void calc_outlines(int parent_width) override {
    Base::calc_outlines(parent_width);
    if (this->m_display != litehtml::display_block) return;
    this->m_margins.top = CollapsedTopMargin(*this, parent_width - this->m_margins.left - this->m_margins.right -
                                                        this->m_padding.width() - this->m_borders.width());
    // litehtml keeps the bottom margin of a block with a bottom border or padding (<hr>, a framed
    // table) apart from the next block's top margin; of the two, only the larger may count.
    LinkOf(*this);
    // Quirks mode drops the default margins at the edges of the body and of cells.
    if (ModeOf(*this) == THtmlMode::Quirks) {
      if (IsDefaultBlockMargin(this->get_style_property("margin-top", false, "")) && AtContainerEdge(*this, true))
        this->m_margins.top = 0;
      if (IsDefaultBlockMargin(this->get_style_property("margin-bottom", false, "")) && AtContainerEdge(*this, false))
        this->m_margins.bottom = 0;
    }
    if (litehtml::element* previous = previousBlock; previous && !previous->collapse_bottom_margin())
      this->m_margins.top = std::max(0, this->m_margins.top - std::max(0, previous->margin_bottom()));
  }

 protected:
  TRaised raised_;

 private:
  bool strutChecked_ = false;
  int renderDepth_ = 0;
  bool HasOwnText() const {
    for (size_t i = 0; i < this->get_children_count(); ++i) {
      const litehtml::element::ptr child = this->get_child(static_cast<int>(i));
      if (child->get_display() == litehtml::display_inline_text && !child->is_white_space()) return true;
    }
    return false;
  }
  // litehtml lays justified text out as left-aligned; this spreads each full line's words to the
  // right edge. The last line of a paragraph and a line ended by <br> stay as they are.
  void Justify() {
    auto& boxes = this->m_boxes;
    for (size_t i = 0; i + 1 < boxes.size(); ++i) {
      litehtml::box& line = *boxes[i];
      if (line.get_type() != litehtml::box_line || boxes[i + 1]->get_type() != litehtml::box_line) continue;
      litehtml::elements_vector items;
      line.get_elements(items);
      size_t end = items.size();
      while (end > 0 && items[end - 1]->is_white_space()) --end;
      if (end == 0 || items[end - 1]->is_break()) continue;
      size_t begin = 0;
      while (begin < end && items[begin]->is_white_space()) ++begin;
      int gaps = 0;
      for (size_t k = begin; k < end; ++k) gaps += items[k]->is_white_space() ? 1 : 0;
      const int extra = this->get_line_right(line.top(), this->m_pos.width) - items[end - 1]->right();
      if (gaps == 0 || extra <= 0) continue;
      int seen = 0;
      for (size_t k = begin; k < items.size(); ++k) {
        if (k < end && items[k]->is_white_space()) ++seen;
        items[k]->get_position().x += extra * seen / gaps;
      }
    }
  }
};

// litehtml starts a new line at a <br> instead of ending the current one. Where text comes before
// a run of breaks and a block right after it, the line after the last break stays empty but keeps
// its height, which a browser does not give it; that break is dropped (the block ends the line).
// A line that holds nothing but a break gets no height or the block's, where a browser gives it
// the break's own font's; such a break becomes a block of that height.
class THtmlBreak : public TLegacy<litehtml::el_break> {
 public:
  using TLegacy::TLegacy;
  // A clearing break still lets what follows start below the floats: as a block of no height.
  void Drop() {
    if (m_clear == litehtml::clear_none) m_display = litehtml::display_none;
    else Block(0);
  }
  // Nothing before it in its block: it ends an empty line of its own font, at its place; a clearing
  // one then lets what follows start below the floats.
  void Lead() {
    Block(line_height());
    clearAfter_ = m_clear;
    m_clear = litehtml::clear_none;
  }
  // Followed by another break with nothing between: the line that one ends is empty and has that
  // break's font. This break's clearing comes before that line.
  void Alone(int nextLineHeight) { Block(nextLineHeight); }
  int render(int x, int y, int max_width, bool second_pass) override {
    const int used = TLegacy::render(x, y, max_width, second_pass);
    if (height_ >= 0) m_pos.height = std::max(height_, FloatsBottom() - m_pos.y);
    return used;
  }

 private:
  int height_ = -1;
  litehtml::element_clear clearAfter_ = litehtml::clear_none;
  void Block(int height) {
    m_display = litehtml::display_block;
    height_ = height;
  }
  // Where the floats this break clears after itself end, in the coordinates of the block that
  // places it (a break inside <b> is laid out by the block around the <b>).
  int FloatsBottom() const {
    if (clearAfter_ == litehtml::clear_none) return 0;
    litehtml::element::ptr block = parent();
    while (block && block->get_display() == litehtml::display_inline) block = block->parent();
    if (!block) return 0;
    switch (clearAfter_) {
      case litehtml::clear_left: return block->get_left_floats_height();
      case litehtml::clear_right: return block->get_right_floats_height();
      default: return block->get_floats_height();
    }
  }
};

// What the walk over one block's inline content has seen since its start or the last block.
struct TBreakRun {
  bool content = false;             // in-flow text, a picture, a control ...
  bool contentBeforeBreak = false;  // ... before the first break of the run
  bool broken = false;
  THtmlBreak* last = nullptr;  // the last break, while nothing but white space follows it
};

bool IsInlineLevel(litehtml::style_display d) {
  return d == litehtml::display_inline || d == litehtml::display_inline_text || d == litehtml::display_inline_block ||
         d == litehtml::display_inline_table;
}

// One pass over the page: inline elements share their block's run, every other box starts its own.
void MendBreaks(const litehtml::element& parent, TBreakRun& run) {
  for (size_t i = 0; i < parent.get_children_count(); ++i) {
    const litehtml::element::ptr child = parent.get_child(static_cast<int>(i));
    if (child->is_comment() || OutOfFlow(*child)) continue;
    const litehtml::style_display d = child->get_display();
    if (child->is_break()) {
      auto* br = dynamic_cast<THtmlBreak*>(child.get());
      if (br && !run.content && !run.broken) {
        br->Lead();  // a block of one empty line: what follows starts afresh
        run = {};
        continue;
      }
      if (run.last && br) run.last->Alone(br->line_height());
      if (!run.broken) run.contentBeforeBreak = run.content;
      run.broken = true;
      run.last = br;
    } else if (d == litehtml::display_inline) {
      MendBreaks(*child, run);
    } else if (IsInlineLevel(d)) {
      run.content = true;
      run.last = nullptr;
      TBreakRun own;
      MendBreaks(*child, own);
    } else {
      if (run.last && run.contentBeforeBreak) run.last->Drop();
      run = {};
      TBreakRun own;
      MendBreaks(*child, own);
    }
  }
}

// An integer attribute as a browser reads it: blanks, a sign, the leading digits; nothing else
// (no digits) gives `fallback`.
int LegacyInteger(const char* value, int fallback) {
  if (!value) return fallback;
  std::string_view v(value);
  while (!v.empty() && static_cast<unsigned char>(v.front()) <= ' ') v.remove_prefix(1);
  const bool negative = !v.empty() && v.front() == '-';
  if (!v.empty() && (v.front() == '-' || v.front() == '+')) v.remove_prefix(1);
  if (v.empty() || v.front() < '0' || v.front() > '9') return fallback;
  long long n = 0;
  for (; !v.empty() && v.front() >= '0' && v.front() <= '9'; v.remove_prefix(1))
    n = std::min<long long>(n * 10 + (v.front() - '0'), std::numeric_limits<int>::max());
  return static_cast<int>(negative ? -n : n);
}

bool IsListTag(std::string_view tag) { return tag == "ol" || tag == "ul" || tag == "menu" || tag == "dir"; }

// Numbers the list items in one pass over the page: an item counts in the nearest list around
// it, also through other elements between (litehtml counted only an item's siblings, from 1
// or the list's start, and read neither `value` nor a start below 1). litehtml draws the
// marker of the number in the item's "list_index".
void NumberListItems(const litehtml::element& parent, int* next) {
  for (size_t i = 0; i < parent.get_children_count(); ++i) {
    const litehtml::element::ptr child = parent.get_child(static_cast<int>(i));
    if (child->get_display() == litehtml::display_inline_text || child->is_comment()) continue;
    const std::string_view tag = child->get_tagName();
    if (IsListTag(tag)) {
      int own = LegacyInteger(child->get_attr("start"), 1);
      NumberListItems(*child, &own);
      continue;
    }
    if (tag == "li" && next) {
      *next = LegacyInteger(child->get_attr("value"), *next);
      child->set_attr("list_index", std::to_string(*next).c_str());
      if (*next < std::numeric_limits<int>::max()) ++*next;
    }
    NumberListItems(*child, next);
  }
}

// A list item's marker goes down with its first line when a superscript grew that line (the
// items are numbered by the body's walk, NumberListItems).
class THtmlListItem : public TLegacy<litehtml::html_tag> {
 public:
  using TLegacy::TLegacy;
  void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override {
    const litehtml::list_style_type type = m_list_style_type;
    if (raised_.firstDrop == 0 || m_display != litehtml::display_list_item || type == litehtml::list_style_type_none)
      return TLegacy::draw(hdc, x, y, clip);
    m_list_style_type = litehtml::list_style_type_none;
    TLegacy::draw(hdc, x, y, clip);
    m_list_style_type = type;
    litehtml::position pos = m_pos;
    pos.x += x;
    pos.y += y + raised_.firstDrop;
    draw_list_marker(hdc, pos);
  }
};

class THtmlBody : public TLegacy<litehtml::el_body> {
 public:
  using TLegacy::TLegacy;
  // Styles are known by now and nothing is laid out yet.
  void init() override {
    TBreakRun run;
    MendBreaks(*this, run);
    NumberListItems(*this, nullptr);
    TLegacy::init();
  }
};

// A picture that could not be read shows a grey box of its laid-out size.
class THtmlImage : public TLegacy<litehtml::el_image> {
 public:
  using TLegacy::TLegacy;
  void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override {
    TLegacy::draw(hdc, x, y, clip);
    auto* container = static_cast<THtmlContainer*>(get_document()->container());
    if (!container->Image(get_attr("src", ""), nullptr).isNull()) return;
    QPainter* painter = reinterpret_cast<QPainter*>(hdc);
    container->DrawPlaceholder(painter, QRect(m_pos.x + x, m_pos.y + y, m_pos.width, m_pos.height));
  }
};

// One side of a box's border: `width` pixels solid, or none.
void SetBorderSide(litehtml::css_border& side, int& used, int width, const litehtml::web_color& color) {
  side.width.set_value(static_cast<float>(width), litehtml::css_units_px);
  side.style = width > 0 ? litehtml::border_style_solid : litehtml::border_style_none;
  side.color = color;
  used = width;
}

// The sides `frame` draws (top, right, bottom, left), or none for a value it does not know.
std::optional<std::array<bool, 4>> FrameSides(const std::string& frame) {
  static const std::pair<const char*, std::array<bool, 4>> kFrames[] = {
      {"void", {false, false, false, false}}, {"above", {true, false, false, false}},
      {"below", {false, false, true, false}}, {"hsides", {true, false, true, false}},
      {"lhs", {false, false, false, true}},   {"rhs", {false, true, false, false}},
      {"vsides", {false, true, false, true}}, {"box", {true, true, true, true}},
      {"border", {true, true, true, true}}};
  for (const auto& [name, sides] : kFrames)
    if (frame == name) return sides;
  return std::nullopt;
}

// A table of a fixed width keeps its column that wide: litehtml reports a table's width as what
// its columns need, so a cell around it would shrink to the table's text.
// A table wider than all its columns' widest content gives the spare width to its auto columns in
// proportion to that content, as a browser does; litehtml goes by how much a column could wrap, so
// a column of short unbreakable words (times, numbers) got none of it.
class THtmlTable : public TLegacy<litehtml::el_table> {
 public:
  using TLegacy::TLegacy;
  // The grid is built by now and styles are known.
  void init() override {
    TLegacy::init();
    ApplyFrameAndRules();
  }
  // Styles read again (a media change) reset the borders; the cells are read again by now.
  void parse_styles(bool is_reparse) override {
    TLegacy::parse_styles(is_reparse);
    ApplyFrameAndRules();
  }
  int render(int x, int y, int max_width, bool second_pass) override {
    const int used = TLegacy::render(x, y, max_width, second_pass);
    if (std::vector<int> widths = SpreadSpareWidth(); !widths.empty()) {
      // Laid out once more with the auto columns fixed at those widths: litehtml then renders
      // each cell once at its width, and the table keeps the width it had.
      std::vector<litehtml::css_length> saved;
      for (int col = 0; col < m_grid->cols_count(); ++col) {
        litehtml::table_column& column = m_grid->column(col);
        saved.push_back(column.css_width);
        if (widths[col] >= 0) column.css_width.set_value(static_cast<float>(widths[col]), litehtml::css_units_px);
      }
      TLegacy::render(x, y, max_width, second_pass);
      for (int col = 0; col < m_grid->cols_count(); ++col) m_grid->column(col).css_width = saved[col];
    }
    const litehtml::css_length w = get_css_width();
    if (w.is_predefined() || w.units() == litehtml::css_units_percentage) return used;
    return std::max(used, m_pos.width + content_margins_left() + content_margins_right());
  }

 private:
  // `frame` draws 1-pixel lines on the sides it names; `rules` draws 1-pixel lines between rows,
  // columns or row groups, collapsed as a browser collapses them: one line between two cells,
  // none along an edge the frame leaves open, no spacing. Without `frame`, a table with `rules`
  // keeps its `border` (none without one). Colour: `bordercolor`, else the table's text colour.
  // Laid out as separate borders with no spacing, each line on one cell only.
  void ApplyFrameAndRules();

  // The new widths of the auto columns (-1 for the others), or none when litehtml's stand. Only
  // where every auto column got at least its widest content: then no cell was measured against
  // a narrower width than its content needs, so the widest content litehtml found is the true one.
  std::vector<int> SpreadSpareWidth() {
    if (!m_grid || m_grid->cols_count() < 2) return {};
    const int count = m_grid->cols_count();
    int total = 0, content = 0, last = -1;
    for (int col = 0; col < count; ++col) {
      const litehtml::table_column& column = m_grid->column(col);
      if (!column.css_width.is_predefined()) continue;
      if (column.width < column.max_width) return {};
      total += column.width;
      content += column.max_width;
      last = col;
    }
    if (last < 0 || content <= 0 || total <= content) return {};
    std::vector<int> widths(count, -1);
    int given = 0;
    bool changed = false;
    for (int col = 0; col < count; ++col) {
      const litehtml::table_column& column = m_grid->column(col);
      if (!column.css_width.is_predefined()) continue;
      const int share = col == last ? total - content - given
                                    : static_cast<int>(static_cast<long long>(total - content) * column.max_width / content);
      given += share;
      widths[col] = column.max_width + share;
      changed = changed || widths[col] != column.width;
    }
    return changed ? widths : std::vector<int>{};
  }
};

// A cell's span as browsers read it: the leading digits, at least 1 and at most `most`. litehtml
// builds its grid from the attribute taken with atoi: a span beyond the range of int crashes it,
// and one of millions of columns takes all the memory.
int CellSpan(std::string_view value, int most) {
  const auto digit = [&](size_t i) { return i < value.size() && value[i] >= '0' && value[i] <= '9'; };
  size_t i = value.find_first_not_of(" \t\r\n");
  if (i == std::string_view::npos) return 1;
  if (value[i] == '+') ++i;
  long long n = 0;
  for (; digit(i) && n <= most; ++i) n = n * 10 + (value[i] - '0');
  return static_cast<int>(std::clamp<long long>(n, 1, most));
}

class THtmlCell : public TLegacy<litehtml::el_td> {
 public:
  using TLegacy::TLegacy;
  void parse_attributes() override {
    for (const auto& [name, most] : {std::pair{"colspan", 1000}, std::pair{"rowspan", 65534}})
      if (const char* value = get_attr(name))
        set_attr(name, std::to_string(CellSpan(value, most)).c_str());
    TLegacy::parse_attributes();
  }
  // A cell has no margins: litehtml collapses its first and last blocks' margins into the cell's
  // own, outside its background. They belong inside, as in a browser.
  int render(int x, int y, int max_width, bool second_pass) override {
    const int used = TLegacy::render(x, y, max_width, second_pass);
    const int top = m_margins.top, bottom = m_margins.bottom;
    if (top <= 0 && bottom <= 0) return used;
    m_margins.top = m_margins.bottom = 0;
    m_pos.y -= top;
    ShiftContent(top);
    int height = 0;
    const bool fixed = get_predefined_height(height);
    m_pos.height = std::max(fixed ? height : 0, m_boxes.empty() ? 0 : m_boxes.back()->bottom());
    m_pos.height = std::max(m_pos.height, get_floats_height());
    return used;
  }
  // A cell's width is its content's, without its padding and border, as in a browser; litehtml
  // counts them in.
  void parse_styles(bool is_reparse) override {
    TLegacy::parse_styles(is_reparse);
    if (!m_css_width.is_predefined() && m_css_width.units() == litehtml::css_units_px)
      m_css_width.set_value(m_css_width.val() + static_cast<float>(m_padding.width() + m_borders.width()),
                            litehtml::css_units_px);
  }
  // A cell's borders under a table's `rules`: a line under it and one at its right, or none.
  void SetRules(bool below, bool right, const litehtml::web_color& color) {
    SetBorderSide(m_css_borders.top, m_borders.top, 0, color);
    SetBorderSide(m_css_borders.left, m_borders.left, 0, color);
    SetBorderSide(m_css_borders.bottom, m_borders.bottom, below ? 1 : 0, color);
    SetBorderSide(m_css_borders.right, m_borders.right, right ? 1 : 0, color);
  }
  // Quirks mode: a cell's height includes its padding and border.
  bool get_predefined_height(int& height) const override {
    if (!TLegacy::get_predefined_height(height)) return false;
    if (ModeOf(*this) == THtmlMode::Quirks && m_css_height.units() != litehtml::css_units_percentage)
      height = std::max(0, height - m_padding.height() - m_borders.height());
    return true;
  }
  // The cell's content moves as one block, its floats with it: litehtml measures the content by
  // its last line alone and leaves the floats in place, so text beside a tall float in a middle-
  // aligned cell sank to the float's middle.
  void apply_vertical_align() override {
    int content = m_boxes.empty() ? 0 : m_boxes.back()->bottom();
    content = std::max(content, get_floats_height());
    int add = 0;
    if (m_pos.height > content) {
      if (m_vertical_align == litehtml::va_middle) add = (m_pos.height - content) / 2;
      else if (m_vertical_align == litehtml::va_bottom) add = m_pos.height - content;
    }
    if (add != 0) ShiftContent(add);
  }

 private:
  void ShiftContent(int dy) {
    for (auto& box : m_boxes) box->y_shift(dy);
    for (auto* floats : {&m_floats_left, &m_floats_right})
      for (litehtml::floated_box& fb : *floats) {
        fb.pos.y += dy;
        if (PlacedByThisCell(*fb.el)) fb.el->get_position().y += dy;
      }
  }
  // Whether a float's place is counted from this cell: a float inside a nested block moves with
  // that block's box.
  bool PlacedByThisCell(const litehtml::element& el) const {
    for (auto p = el.parent(); p && p.get() != this; p = p->parent())
      if (p->get_display() != litehtml::display_inline) return false;
    return true;
  }
};

void THtmlTable::ApplyFrameAndRules() {
  const auto attr = [this](const char* name) { return Lower(AttrOf(*this, name)); };
  const std::string rules = attr("rules");
  const bool ruled = rules == "none" || rules == "groups" || rules == "rows" || rules == "cols" || rules == "all";
  const auto frame = FrameSides(attr("frame"));
  if (!ruled && !frame) return;
  const std::string given = LegacyColor(AttrOf(*this, "bordercolor"));
  const litehtml::web_color color = given.empty()
                                        ? get_color("color", true, litehtml::web_color(0, 0, 0))
                                        : litehtml::web_color::from_string(given.c_str(), get_document()->container());
  std::array<int, 4> sides{};  // top, right, bottom, left
  if (frame) {
    for (int k = 0; k < 4; ++k) sides[k] = (*frame)[k] ? 1 : 0;
  } else if (const std::string b = AttrOf(*this, "border"); get_attr("border") && (b.empty() || std::atoi(b.c_str()) > 0)) {
    sides.fill(b.empty() ? 1 : std::atoi(b.c_str()));
  }
  SetBorderSide(m_css_borders.top, m_borders.top, sides[0], color);
  SetBorderSide(m_css_borders.right, m_borders.right, sides[1], color);
  SetBorderSide(m_css_borders.bottom, m_borders.bottom, sides[2], color);
  SetBorderSide(m_css_borders.left, m_borders.left, sides[3], color);
  if (!ruled || !m_grid) return;
  m_border_spacing_x = m_border_spacing_y = 0;
  m_css_border_spacing_x.set_value(0, litehtml::css_units_px);
  m_css_border_spacing_y.set_value(0, litehtml::css_units_px);
  const bool rows = rules == "rows" || rules == "all", cols = rules == "cols" || rules == "all";
  const bool groups = rules == "groups";
  const int rowCount = m_grid->rows_count(), colCount = m_grid->cols_count();
  // Where a row group ends: the next row has another parent.
  std::vector<bool> groupEnd(static_cast<size_t>(rowCount), false);
  for (int r = 0; r + 1 < rowCount; ++r) {
    const auto& row = m_grid->row(r).el_row;
    const auto& next = m_grid->row(r + 1).el_row;
    groupEnd[static_cast<size_t>(r)] = row && next && row->parent() != next->parent();
  }
  for (int r = 0; r < rowCount; ++r)
    for (int c = 0; c < colCount; ++c) {
      litehtml::table_cell* cell = m_grid->cell(c, r);
      auto* el = cell ? dynamic_cast<THtmlCell*>(cell->el.get()) : nullptr;
      if (!el) continue;
      const int lastRow = std::min(rowCount, r + std::max(1, cell->rowspan)) - 1;
      const int lastCol = std::min(colCount, c + std::max(1, cell->colspan)) - 1;
      const bool below = lastRow + 1 < rowCount && (rows || (groups && groupEnd[static_cast<size_t>(lastRow)]));
      const bool right = lastCol + 1 < colCount && cols;
      el->SetRules(below, right, color);
    }
}

}  // namespace

std::string LegacyLength(std::string_view value) {
  std::string v = Trimmed(value);
  if (v.empty()) return {};
  if (v.back() == '%') return AllOf(std::string_view(v).substr(0, v.size() - 1), "0123456789.") ? v : "";
  if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.resize(v.size() - 2);
  return AllOf(v, "0123456789.") ? v + "px" : "";
}

std::string LegacyColor(std::string_view value) {
  std::string v = Trimmed(value);
  if ((v.size() == 6 || v.size() == 3) && AllOf(v, "0123456789abcdefABCDEF")) return "#" + v;
  return v;
}

int LegacyFontPixels(std::string_view size, int defaultPx) {
  // Sizes 1..7 as the classic browsers scale them around the default 3.
  static const double kScale[] = {10.0 / 16, 13.0 / 16, 1.0, 18.0 / 16, 24.0 / 16, 2.0, 3.0};
  std::string s = Trimmed(size);
  if (s.empty()) return 0;
  const char sign = s[0];
  if (sign == '+' || sign == '-') s.erase(0, 1);
  if (!AllOf(s, "0123456789")) return 0;
  int n = std::atoi(s.c_str());
  if (sign == '+') n = 3 + n;
  if (sign == '-') n = 3 - n;
  n = std::clamp(n, 1, 7);
  return static_cast<int>(std::lround(defaultPx * kScale[n - 1]));
}

THtmlControlElement::THtmlControlElement(const std::shared_ptr<litehtml::document>& doc, int width,
                                         int height, int baseline)
    : litehtml::html_tag(doc), width_(width), height_(height), baseline_(baseline) {}

void THtmlControlElement::parse_styles(bool is_reparse) {
  litehtml::html_tag::parse_styles(is_reparse);
  m_vertical_align = OwnVerticalAlign(*this);
}

void THtmlControlElement::parse_attributes() {
  litehtml::html_tag::parse_attributes();
  if (width_ < 0) {
    m_style.add_property("display", "none", nullptr, false, this);
    return;
  }
  m_style.add_property("display", "inline-block", nullptr, false, this);
  m_style.add_property("width", Px(width_).c_str(), nullptr, false, this);
  m_style.add_property("height", Px(height_).c_str(), nullptr, false, this);
}

litehtml::element::ptr CreateHtmlElement(const char* tag,
                                         const std::shared_ptr<litehtml::document>& doc) {
  const std::string_view t(tag);
  if (t == "img") return std::make_shared<THtmlImage>(doc);
  if (t == "body") return std::make_shared<THtmlBody>(doc);
  if (t == "table") return std::make_shared<THtmlTable>(doc);
  if (t == "td" || t == "th") return std::make_shared<THtmlCell>(doc);
  if (t == "tr") return std::make_shared<TLegacy<litehtml::el_tr>>(doc);
  if (t == "font") return std::make_shared<TLegacy<litehtml::el_font>>(doc);
  if (t == "a") return std::make_shared<TLegacy<litehtml::el_anchor>>(doc);
  if (t == "br") return std::make_shared<THtmlBreak>(doc);
  // Text elements take their font from their parent: ours carry letter spacing and small capitals.
  static const char* const kPhrase[] = {"span", "b", "i", "u", "s", "strike", "em", "strong", "sup", "sub",
                                        "small", "big", "tt", "code", "kbd", "samp", "var", "cite", "dfn",
                                        "abbr", "acronym", "q", "ins", "del", "label", "nobr"};
  for (const char* phrase : kPhrase)
    if (t == phrase) return std::make_shared<TLegacy<litehtml::html_tag>>(doc);
  if (t == "p") return std::make_shared<TLegacy<litehtml::el_para>>(doc);
  if (t == "div") return std::make_shared<TLegacy<litehtml::el_div>>(doc);
  if (t == "li") return std::make_shared<THtmlListItem>(doc);
  if (t == "hr" || t == "ul" || t == "ol" || t == "caption" || t == "center" || t == "blockquote" ||
      t == "form" || t == "dl" || t == "dd" || t == "dt" || t == "pre" || t == "address" ||
      (t.size() == 2 && t[0] == 'h' && t[1] >= '1' && t[1] <= '6'))
    return std::make_shared<TLegacy<litehtml::html_tag>>(doc);
  return nullptr;
}

}  // namespace vedar
