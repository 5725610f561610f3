#include "uHtmlPieces.h"

#include <gumbo.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vedar {

namespace {

const GumboNode* Child(const GumboNode* node, unsigned i) {
  return static_cast<const GumboNode*>(node->v.element.children.data[i]);
}

size_t StartOf(const GumboNode* node) {
  switch (node->type) {
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
      return node->v.element.start_pos.offset;
    case GUMBO_NODE_DOCUMENT:
      return 0;
    default:
      return node->v.text.start_pos.offset;
  }
}

bool IsElement(const GumboNode* node) { return node->type == GUMBO_NODE_ELEMENT; }

bool Explicit(const GumboNode* node) {
  return IsElement(node) && node->v.element.original_tag.length > 0 &&
         !(node->parse_flags & GUMBO_INSERTION_IMPLIED);
}

bool IsBlank(const GumboNode* node) {
  return node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_COMMENT;
}

bool IsBlockTag(GumboTag t) {
  switch (t) {
    case GUMBO_TAG_DIV: case GUMBO_TAG_P: case GUMBO_TAG_TABLE: case GUMBO_TAG_CENTER:
    case GUMBO_TAG_FORM: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
    case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_UL: case GUMBO_TAG_OL:
    case GUMBO_TAG_DL: case GUMBO_TAG_HR: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_PRE:
    case GUMBO_TAG_ADDRESS: case GUMBO_TAG_FIELDSET:
      return true;
    default:
      return false;
  }
}

// Tags whose start tag, written again at the head of every piece, gives its content the same
// style; their own top and bottom edges are taken off where a piece was cut.
bool IsWrapperTag(GumboTag t) {
  return t == GUMBO_TAG_DIV || t == GUMBO_TAG_CENTER || t == GUMBO_TAG_FORM || t == GUMBO_TAG_FONT ||
         t == GUMBO_TAG_BLOCKQUOTE;
}

bool LowerContains(const char* s, const char* word) {
  std::string lower(s);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower.find(word) != std::string::npos;
}

// Whether a float starts inside the element: it could reach down past a cut below it. Floats of
// a style sheet's classes are not seen; only exam pages are long enough to be cut.
bool HasFloat(const GumboNode* node) {
  if (!IsElement(node)) return false;
  const GumboElement& e = node->v.element;
  if (const GumboAttribute* style = gumbo_get_attribute(&e.attributes, "style"))
    if (LowerContains(style->value, "float")) return true;
  if (e.tag == GUMBO_TAG_IMG || e.tag == GUMBO_TAG_TABLE || e.tag == GUMBO_TAG_IFRAME ||
      e.tag == GUMBO_TAG_OBJECT || e.tag == GUMBO_TAG_APPLET)
    if (const GumboAttribute* align = gumbo_get_attribute(&e.attributes, "align"))
      if (LowerContains(align->value, "left") || LowerContains(align->value, "right")) return true;
  for (unsigned i = 0; i < e.children.length; ++i)
    if (HasFloat(Child(node, i))) return true;
  return false;
}

const GumboNode* FindBody(const GumboNode* root) {
  if (!root || !IsElement(root)) return nullptr;
  for (unsigned i = 0; i < root->v.element.children.length; ++i) {
    const GumboNode* c = Child(root, i);
    if (IsElement(c) && c->v.element.tag == GUMBO_TAG_BODY) return c;
  }
  return nullptr;
}

}  // namespace

THtmlPieces THtmlPieces::Plan(const GumboNode* root, const std::string& source, size_t pieceBytes) {
  THtmlPieces plan;
  if (pieceBytes == 0 || source.size() < 2 * pieceBytes) return plan;
  const GumboNode* body = FindBody(root);
  if (!body || body->v.element.children.length == 0) return plan;

  auto openOf = [&](const GumboNode* node) {
    TOpen o;
    o.name = gumbo_normalized_tagname(node->v.element.tag);
    o.at = StartOf(node);
    if (Explicit(node)) {
      o.nameEnd = o.at + 1 + o.name.size();
      o.end = o.at + node->v.element.original_tag.length;
    } else {
      o.nameEnd = o.end = o.at;
    }
    return o;
  };
  // The body's start tag must lie where gumbo says: the text before it is written again for every
  // piece. A page without one (legacy pages often leave it out) has its body begin with its first
  // content, where gumbo implied it: what comes before is the head alone.
  if (Explicit(body)) {
    if (StartOf(body) + 5 > source.size() || strncasecmp(source.data() + StartOf(body), "<body", 5) != 0)
      return plan;
  } else if (StartOf(body) == 0 || StartOf(body) > StartOf(Child(body, 0)) || StartOf(body) >= source.size()) {
    return plan;
  }
  plan.chain_.push_back(openOf(body));

  // Into the wrapper that holds most of the page, as long as there is one.
  const GumboNode* container = body;
  size_t containerEnd = source.size();
  for (;;) {
    const GumboVector& kids = container->v.element.children;
    const size_t begin = StartOf(container);
    size_t best = 0, bestSpan = 0;
    for (unsigned i = 0; i < kids.length; ++i) {
      const size_t end = i + 1 < kids.length ? StartOf(Child(container, i + 1)) : containerEnd;
      const size_t span = end - std::min(end, StartOf(Child(container, i)));
      if (span > bestSpan) best = i, bestSpan = span;
    }
    if (kids.length == 0 || bestSpan * 10 < (containerEnd - begin) * 6) break;
    const GumboNode* wrapper = Child(container, best);
    if (!Explicit(wrapper) || !IsWrapperTag(wrapper->v.element.tag)) break;
    const std::string name = gumbo_normalized_tagname(wrapper->v.element.tag);
    const size_t at = StartOf(wrapper);
    if (at + 1 + name.size() > source.size() || strncasecmp(source.data() + at + 1, name.c_str(), name.size()) != 0)
      break;
    plan.chain_.push_back(openOf(wrapper));
    containerEnd = best + 1 < kids.length ? StartOf(Child(container, best + 1)) : containerEnd;
    container = wrapper;
  }

  const GumboVector& kids = container->v.element.children;
  size_t last = StartOf(container);
  // A cut goes before a block, after a block or a run of inline content (which the block ends
  // anyway), as long as no float starts there that could reach past the cut.
  bool started = false, floats = false;
  for (unsigned i = 0; i < kids.length; ++i) {
    const GumboNode* c = Child(container, i);
    if (IsBlank(c)) continue;
    const bool block = IsElement(c) && Explicit(c) && IsBlockTag(c->v.element.tag);
    const size_t at = StartOf(c);
    if (block && started && !floats && at > last && at - last >= pieceBytes && (containerEnd - at) * 4 >= pieceBytes) {
      plan.cuts_.push_back(at);
      last = at;
    }
    const bool f = HasFloat(c);
    floats = block ? f : floats || f;
    started = true;
  }
  if (plan.cuts_.empty()) plan.chain_.clear();
  return plan;
}

std::string THtmlPieces::Text(const std::string& source, size_t k) const {
  if (cuts_.empty()) return source;
  const bool first = k == 0, lastPiece = k == cuts_.size();
  const std::string mark = std::string(" ") + kHtmlCutAttr + "=\"" +
                           (first ? "bottom" : lastPiece ? "top" : "top bottom") + "\"";
  std::string out;
  if (first) {
    // The page as it stands up to the first cut, with the body and its wrappers marked.
    out.reserve(cuts_[0] + chain_.size() * 40);
    size_t from = 0;
    for (const TOpen& o : chain_) {
      out.append(source, from, o.nameEnd - from);
      out += o.nameEnd == o.at ? "<" + o.name + mark + ">" : mark;
      from = o.nameEnd;
    }
    out.append(source, from, cuts_[0] - from);
    return out;
  }
  const size_t begin = cuts_[k - 1], end = lastPiece ? source.size() : cuts_[k];
  out.reserve(chain_.front().at + (end - begin) + 256);
  out.append(source, 0, chain_.front().at);
  for (const TOpen& o : chain_) {
    out += "<" + o.name + mark;
    if (o.nameEnd != o.at) out.append(source, o.nameEnd, o.end - o.nameEnd);
    else out += ">";
  }
  out.append(source, begin, end - begin);
  return out;
}

}  // namespace vedar
