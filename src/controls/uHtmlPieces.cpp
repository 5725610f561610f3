#include "uHtmlPieces.h"

#include <gumbo.h>

#include <strings.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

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

// Made from its own start tag where it stands, not implied, moved or copied by the parser: the
// elements open when its tag was read are its ancestors.
bool InPlace(const GumboNode* node) {
  constexpr unsigned moved = GUMBO_INSERTION_BY_PARSER | GUMBO_INSERTION_IMPLIED |
                             GUMBO_INSERTION_CONVERTED_FROM_END_TAG | GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT |
                             GUMBO_INSERTION_ADOPTION_AGENCY_CLONED | GUMBO_INSERTION_ADOPTION_AGENCY_MOVED |
                             GUMBO_INSERTION_FOSTER_PARENTED;
  return Explicit(node) && !(node->parse_flags & moved);
}

// Where the parser met the end of the text read: before a tag the text cuts short. The elements
// still open there end there, among them the last elements of the tree (the root may have ended
// earlier, at a stray </html>).
size_t EndOfText(const GumboNode* root, size_t textSize) {
  size_t eof = 0;
  for (const GumboNode* n = root; n && IsElement(n);) {
    eof = std::max<size_t>(eof, n->v.element.end_pos.offset);
    const GumboVector& kids = n->v.element.children;
    const GumboNode* last = nullptr;
    for (unsigned i = kids.length; i-- > 0 && !last;)
      if (IsElement(static_cast<const GumboNode*>(kids.data[i]))) last = static_cast<const GumboNode*>(kids.data[i]);
    n = last;
  }
  return std::min(eof, textSize);
}

// Closed by the end of the text read rather than by a tag: in the page it may go on.
bool OpenAtEnd(const GumboNode* node, size_t eof) {
  return IsElement(node) && (node->parse_flags & GUMBO_INSERTION_IMPLICIT_END_TAG) &&
         node->v.element.end_pos.offset >= eof;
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

// Formatting elements: one closed without its end tag stays on the parser's list and is opened
// again in the blocks that follow, as a browser does.
bool IsFormattingTag(GumboTag t) {
  switch (t) {
    case GUMBO_TAG_A: case GUMBO_TAG_B: case GUMBO_TAG_BIG: case GUMBO_TAG_CODE: case GUMBO_TAG_EM:
    case GUMBO_TAG_FONT: case GUMBO_TAG_I: case GUMBO_TAG_NOBR: case GUMBO_TAG_S: case GUMBO_TAG_SMALL:
    case GUMBO_TAG_STRIKE: case GUMBO_TAG_STRONG: case GUMBO_TAG_TT: case GUMBO_TAG_U:
      return true;
    default:
      return false;
  }
}

// Elements whose end clears the formatting elements opened inside them.
bool IsMarkerTag(GumboTag t) {
  return t == GUMBO_TAG_TD || t == GUMBO_TAG_TH || t == GUMBO_TAG_CAPTION || t == GUMBO_TAG_OBJECT ||
         t == GUMBO_TAG_APPLET || t == GUMBO_TAG_MARQUEE || t == GUMBO_TAG_TEMPLATE;
}

bool LowerContains(const char* s, const char* word) {
  std::string lower(s);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower.find(word) != std::string::npos;
}

// Whether a float starts inside the element: it could reach down past a cut below it. Floats of
// a style sheet's classes are not seen; only exam pages are long enough to be cut. The walk keeps
// its own stack: the nesting is checked only later.
bool HasFloat(const GumboNode* root) {
  std::vector<const GumboNode*> pending{root};
  while (!pending.empty()) {
    const GumboNode* node = pending.back();
    pending.pop_back();
    if (!IsElement(node)) continue;
    const GumboElement& e = node->v.element;
    if (const GumboAttribute* style = gumbo_get_attribute(&e.attributes, "style"))
      if (LowerContains(style->value, "float")) return true;
    if (e.tag == GUMBO_TAG_IMG || e.tag == GUMBO_TAG_TABLE || e.tag == GUMBO_TAG_IFRAME ||
        e.tag == GUMBO_TAG_OBJECT || e.tag == GUMBO_TAG_APPLET)
      if (const GumboAttribute* align = gumbo_get_attribute(&e.attributes, "align"))
        if (LowerContains(align->value, "left") || LowerContains(align->value, "right")) return true;
    for (unsigned i = 0; i < e.children.length; ++i) pending.push_back(Child(node, i));
  }
  return false;
}

// Whether the element leaves the parser in a state that the start tags written before a piece do
// not give: a formatting element closed without its tag (outside a cell), or a form closed so
// (a later form tag would then be ignored). Then what follows is not read the same in a piece.
bool LeavesState(const GumboNode* root) {
  std::vector<std::pair<const GumboNode*, bool>> pending{{root, false}};
  while (!pending.empty()) {
    const auto [node, inMarker] = pending.back();
    pending.pop_back();
    if (!IsElement(node)) continue;
    const GumboTag tag = node->v.element.tag;
    if (node->parse_flags & GUMBO_INSERTION_IMPLICIT_END_TAG) {
      if (tag == GUMBO_TAG_FORM) return true;
      if (!inMarker && IsFormattingTag(tag)) return true;
    }
    if (node->parse_flags & GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT && !inMarker) return true;
    const bool marker = inMarker || IsMarkerTag(tag);
    for (unsigned i = 0; i < node->v.element.children.length; ++i) pending.emplace_back(Child(node, i), marker);
  }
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

// The first element among a node's children.
const GumboNode* FirstElement(const GumboNode* node) {
  for (unsigned i = 0; i < node->v.element.children.length; ++i)
    if (IsElement(Child(node, i))) return Child(node, i);
  return nullptr;
}

bool NamedAt(const std::string& source, size_t at, const std::string& name) {
  return at + 1 + name.size() <= source.size() && strncasecmp(source.data() + at + 1, name.c_str(), name.size()) == 0;
}

// One reading by gumbo, its nodes taken from the arena, which takes them all back at the end. A
// stretch of a long page is read while the heap is full of the laid-out pieces: malloc and free
// of each of its tens of thousands of small nodes there, and fresh pages for them, cost more than
// the parsing. Errors are not kept.
class TParsed {
 public:
  TParsed(const char* text, size_t size, THtmlPieces::TArena& arena) : arena_(arena) {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = [](void* a, size_t n) { return static_cast<THtmlPieces::TArena*>(a)->Take(n); };
    options.deallocator = [](void*, void*) {};
    options.userdata = &arena;
    options.max_errors = 0;
    output = gumbo_parse_with_options(&options, text, size);
  }
  ~TParsed() { arena_.Reset(); }
  TParsed(const TParsed&) = delete;
  TParsed& operator=(const TParsed&) = delete;
  GumboOutput* output = nullptr;  // its nodes live as long as this

 private:
  THtmlPieces::TArena& arena_;
};

}  // namespace

void* THtmlPieces::TArena::Take(size_t size) {
  size = (size + 15) & ~size_t{15};
  if (size > kBlock / 4) return large.emplace_back(new std::byte[size]).get();
  if (blocks.empty() || used + size > kBlock) {
    if (blocks.empty() || ++block == blocks.size()) {
      blocks.emplace_back(new std::byte[kBlock]);
      block = blocks.size() - 1;
    }
    used = 0;
  }
  void* p = blocks[block].get() + used;
  used += size;
  return p;
}

void THtmlPieces::TArena::Reset() {
  large.clear();
  block = used = 0;
}

void THtmlPieces::Begin(size_t size, size_t pieceBytes) {
  *this = THtmlPieces();
  active_ = true;
  size_ = size;
  pieceBytes_ = pieceBytes;
  window_ = Window();
  done_ = false;
}

THtmlPieces::TProgress THtmlPieces::ReadOn(const std::string& source, size_t pieces, const TVisit& visit) {
  TProgress progress;
  // All of the page asked for: the rest is read at once.
  if (pieces == SIZE_MAX) window_ = std::max(window_, size_);
  while (!done_ && Count() < pieces && !progress.refused) {
    // A page of a few pieces is read whole at once, as cheap as a stretch of a long one.
    if (pieceBytes_ == 0 || size_ < 8 * pieceBytes_ || (cuts_.empty() && window_ >= size_)) {
      ReadWhole(source, visit, progress);
      break;
    }
    if (!ReadWindow(source, visit, progress)) ReadWhole(source, visit, progress);
  }
  if (done_) arena_ = TArena();
  return progress;
}

// The whole page read at once: where it is small, or where a reading of a stretch was in doubt.
// The controls not yet handed over are taken from it, and the cuts are planned on it anew.
bool THtmlPieces::ReadWhole(const std::string& source, const TVisit& visit, TProgress& progress) {
  const TParsed parsed(source.data(), source.size(), arena_);
  done_ = true;
  if (!parsed.output) return false;
  TStretch stretch;
  stretch.root = parsed.output->root;
  stretch.from = read_;
  stretch.to = source.size();
  if (!visit(stretch)) {
    progress.refused = true;
    cuts_.clear();
    chain_.clear();
    return false;
  }
  read_ = source.size();

  // The cuts of the whole page: the body and the wrappers that hold most of it, then every
  // pieceBytes or so.
  std::vector<TOpen> chain;
  std::vector<size_t> cuts;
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
  const GumboNode* body = FindBody(parsed.output->root);
  bool cuttable = pieceBytes_ > 0 && source.size() >= 2 * pieceBytes_ && body && body->v.element.children.length > 0;
  // The body's start tag must lie where gumbo says: the text before it is written again for every
  // piece. A page without one (legacy pages often leave it out) has its body begin with its first
  // content, where gumbo implied it: what comes before is the head alone.
  if (cuttable && Explicit(body)) {
    cuttable = StartOf(body) + 5 <= source.size() && strncasecmp(source.data() + StartOf(body), "<body", 5) == 0;
  } else if (cuttable) {
    cuttable = StartOf(body) != 0 && StartOf(body) <= StartOf(Child(body, 0)) && StartOf(body) < source.size();
  }
  if (cuttable) {
    chain.push_back(openOf(body));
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
      if (!NamedAt(source, StartOf(wrapper), gumbo_normalized_tagname(wrapper->v.element.tag))) break;
      chain.push_back(openOf(wrapper));
      containerEnd = best + 1 < kids.length ? StartOf(Child(container, best + 1)) : containerEnd;
      container = wrapper;
    }
    const GumboVector& kids = container->v.element.children;
    size_t last = StartOf(container), lastAt = 0;
    // A cut goes before a block made where it stands, after a block or a run of inline content
    // (which the block ends anyway), as long as no float starts there that could reach past it.
    bool started = false, floats = false;
    for (unsigned i = 0; i < kids.length; ++i) {
      const GumboNode* c = Child(container, i);
      if (IsBlank(c)) continue;
      const bool block = IsElement(c) && Explicit(c) && IsBlockTag(c->v.element.tag);
      const size_t at = StartOf(c);
      const bool inOrder = at > lastAt && (i + 1 == kids.length || StartOf(Child(container, i + 1)) > at);
      if (block && InPlace(c) && inOrder && started && !floats && at > last && at - last >= pieceBytes_ &&
          (containerEnd - at) * 4 >= pieceBytes_) {
        cuts.push_back(at);
        last = at;
      }
      const bool f = HasFloat(c);
      floats = block ? f : floats || f;
      started = true;
      lastAt = std::max(lastAt, at);
    }
  }
  if (cuts.empty()) chain.clear();

  // The pieces handed out before keep their text as far as the cuts agree.
  const auto sameOpen = [](const TOpen& a, const TOpen& b) { return a.at == b.at && a.name == b.name; };
  const bool sameChain = chain.size() == chain_.size() && std::equal(chain.begin(), chain.end(), chain_.begin(), sameOpen);
  size_t agree = 0;
  if (sameChain)
    while (agree < cuts_.size() && agree < cuts.size() && cuts_[agree] == cuts[agree]) ++agree;
  if (agree < cuts_.size() || (!sameChain && !cuts_.empty())) progress.changedFrom = std::min(progress.changedFrom, agree);
  chain_ = std::move(chain);
  cuts_ = std::move(cuts);
  return true;
}

// Reads the page from the last cut on (from its start at first), `window_` bytes of it, and cuts
// where that reading makes certain the whole page's reading would: a prefix of the page is read
// as the page is, up to its last few tokens, and a later stretch is read as in the page when the
// piece's start tags give the parser the state it has there. Where the reading shows they may not
// (a formatting element or form left open by a missing end tag), it falls back to the whole page.
// The body's wrappers are chosen on the first reading as if what is still open ran to the page's
// end, and checked once the reading gets there.
bool THtmlPieces::ReadWindow(const std::string& source, const TVisit& visit, TProgress& progress) {
  const size_t from = cuts_.empty() ? 0 : cuts_.back();
  const size_t take = std::min(window_, size_ - from);
  const bool toEnd = from + take >= size_;
  std::string lead;
  if (!cuts_.empty()) lead = Lead(source, "top bottom");
  std::string text;
  const char* data = source.data();
  size_t textSize = take;
  if (!lead.empty()) {
    text.reserve(lead.size() + take);
    text = lead;
    text.append(source, from, take);
    data = text.data();
    textSize = text.size();
  }
  const TParsed parsed(data, textSize, arena_);
  if (!parsed.output) return false;
  TStretch map;
  map.root = parsed.output->root;
  const size_t eof = EndOfText(parsed.output->root, textSize);
  if (!lead.empty()) {
    map.headEnd = chain_.front().at;
    map.textAt = lead.size();
    map.pageAt = from;
  }
  auto pageAt = [&](const GumboNode* node) { return map.PageOffset(StartOf(node)); };

  // The chain of containers in this reading, and where each ends in the page when that is known.
  const GumboNode* body = FindBody(parsed.output->root);
  if (!body) return false;
  std::vector<const GumboNode*> open{body};
  if (cuts_.empty()) {
    // The first reading: the body, then the wrappers that hold most of the page.
    if (body->v.element.children.length == 0) {
      window_ *= 2;
      return true;
    }
    if (Explicit(body) ? strncasecmp(source.data() + StartOf(body), "<body", 5) != 0
                       : StartOf(body) == 0 || StartOf(body) > StartOf(Child(body, 0)))
      return false;  // the page stays whole, as its whole reading decides
    chain_.clear();
    TOpen o;
    o.name = "body";
    o.at = StartOf(body);
    o.nameEnd = o.end = o.at;
    if (Explicit(body)) {
      o.nameEnd = o.at + 5;
      o.end = o.at + body->v.element.original_tag.length;
    }
    chain_.push_back(o);
    // The wrappers that hold most of what was read: the page's own are open at the reading's end
    // and hold nearly all of it. The choice is checked when the reading reaches the page's end.
    const GumboNode* container = body;
    size_t containerEnd = textSize;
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
      TOpen w;
      w.name = gumbo_normalized_tagname(wrapper->v.element.tag);
      w.at = StartOf(wrapper);
      if (!NamedAt(source, w.at, w.name)) break;
      w.nameEnd = w.at + 1 + w.name.size();
      w.end = w.at + wrapper->v.element.original_tag.length;
      chain_.push_back(std::move(w));
      open.push_back(wrapper);
      containerEnd = best + 1 < kids.length ? StartOf(Child(container, best + 1)) : containerEnd;
      container = wrapper;
    }
    walk_ = TWalk();
    walk_.last = StartOf(container);
  } else {
    // A later reading: the start tags written before the stretch, where they were written.
    for (size_t i = 1; i < chain_.size(); ++i) {
      const GumboNode* next = FirstElement(open.back());
      if (!next || !Explicit(next) || gumbo_normalized_tagname(next->v.element.tag) != chain_[i].name ||
          StartOf(next) >= map.textAt)
        return false;
      open.push_back(next);
    }
    if (body->v.element.original_tag.length == 0 || StartOf(body) != map.headEnd) return false;
  }
  const GumboNode* container = open.back();

  // Where each container of the chain ends in the page: the start of what follows it, when the
  // reading shows it; else SIZE_MAX.
  std::vector<size_t> ends(open.size(), SIZE_MAX);
  ends[0] = size_;
  for (size_t i = 1; i < open.size(); ++i) {
    const GumboNode* parent = open[i - 1];
    const GumboVector& kids = parent->v.element.children;
    unsigned at = 0;
    while (at < kids.length && Child(parent, at) != open[i]) ++at;
    if (at + 1 < kids.length) ends[i] = pageAt(Child(parent, at + 1));
    else if (toEnd || !OpenAtEnd(parent, eof)) ends[i] = ends[i - 1];
  }
  const bool closed = toEnd || !OpenAtEnd(container, eof);
  const size_t containerEnd = ends.back();
  // How far the container is known to run: it holds what starts up to here.
  size_t openUntil = 0;
  for (const GumboNode* n = container; IsElement(n) && n->v.element.children.length > 0;) {
    n = Child(n, n->v.element.children.length - 1);
    if (const size_t p = pageAt(n); p != SIZE_MAX) openUntil = std::max(openUntil, p);
  }

  TWalk w = walk_;
  bool dirty = false, cut = false;
  const GumboVector& kids = container->v.element.children;
  unsigned i = 0;
  for (; i < kids.length; ++i) {
    const GumboNode* c = Child(container, i);
    const size_t at = pageAt(c);
    if (at == SIZE_MAX) return false;
    const bool lastKid = i + 1 == kids.length;
    const size_t nextAt = lastKid ? containerEnd : pageAt(Child(container, i + 1));
    // Read whole: not still open where the reading ends (unless that is the page's end).
    const bool complete = toEnd || (IsElement(c) ? !OpenAtEnd(c, eof) : !lastKid || closed);
    if (!IsBlank(c)) {
      const bool block = IsElement(c) && Explicit(c) && IsBlockTag(c->v.element.tag);
      const bool inOrder = at > w.lastAt && (lastKid || nextAt > at);
      if (block && InPlace(c) && inOrder && w.started && !w.floats && at > w.last && at - w.last >= pieceBytes_) {
        // The piece after the cut must not be a sliver: the container must run on past it.
        const bool known = containerEnd != SIZE_MAX;
        const bool room = known ? (containerEnd - at) * 4 >= pieceBytes_ : (openUntil - std::min(openUntil, at)) * 4 >= pieceBytes_;
        if (!room && !known && !toEnd) break;  // more of the page decides
        if (room) {
          if (dirty) return false;
          TStretch stretch = map;
          stretch.from = read_;
          stretch.to = at;
          if (!visit(stretch)) {
            progress.refused = true;
            done_ = true;
            return true;
          }
          read_ = at;
          cuts_.push_back(at);
          w.last = at;
          walk_ = w;
          cut = true;
          dirty = false;
        }
      }
      if (!complete) break;
      const bool f = HasFloat(c);
      w.floats = block ? f : w.floats || f;
      w.started = true;
      w.lastAt = std::max(w.lastAt, at);
      dirty = dirty || LeavesState(c);
    } else if (!complete) {
      break;
    }
    // The widest child, for the check of the wrappers chosen.
    if (lastKid && !closed) break;
    if (nextAt == SIZE_MAX) break;
    const size_t span = nextAt - std::min(nextAt, at);
    if (span > w.bestSpan) {
      w.bestSpan = span;
      w.bestWrapper = Explicit(c) && IsWrapperTag(c->v.element.tag) &&
                      NamedAt(source, at, gumbo_normalized_tagname(c->v.element.tag));
    }
  }

  if (!toEnd) {
    // Every child read and the container closed: no cut can follow; the rest is read at once.
    if (i == kids.length && closed) window_ = size_;
    else if (!cut) window_ *= 2;
    else window_ = Window();
    return true;
  }

  // The reading reached the page's end: check the wrappers chosen on the first reading.
  if (i < kids.length) return false;
  for (size_t k = 0; k + 1 < open.size(); ++k) {
    const size_t end = ends[k], begin = chain_[k].at, span = ends[k + 1] - std::min(ends[k + 1], chain_[k + 1].at);
    if (end == SIZE_MAX || ends[k + 1] == SIZE_MAX || span * 10 < (end - begin) * 6) return false;
  }
  if (containerEnd == SIZE_MAX || (w.bestWrapper && w.bestSpan * 10 >= (containerEnd - chain_.back().at) * 6))
    return false;
  TStretch stretch = map;
  stretch.from = read_;
  stretch.to = size_;
  done_ = true;
  if (!visit(stretch)) {
    progress.refused = true;
    return true;
  }
  read_ = size_;
  if (cuts_.empty()) chain_.clear();
  return true;
}

std::string THtmlPieces::Lead(const std::string& source, const char* mark) const {
  const std::string attr = std::string(" ") + kHtmlCutAttr + "=\"" + mark + "\"";
  std::string out(source, 0, chain_.front().at);
  for (const TOpen& o : chain_) {
    out += "<" + o.name + attr;
    if (o.nameEnd != o.at) out.append(source, o.nameEnd, o.end - o.nameEnd);
    else out += ">";
  }
  return out;
}

const char* THtmlPieces::Mark(size_t k) const {
  return k == 0 ? "bottom" : k == cuts_.size() ? "top" : "top bottom";
}

std::string THtmlPieces::Text(const std::string& source, size_t k) const {
  if (cuts_.empty()) return source;
  const std::string mark = std::string(" ") + kHtmlCutAttr + "=\"" + Mark(k) + "\"";
  std::string out;
  if (k == 0) {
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
  const size_t begin = cuts_[k - 1], end = k == cuts_.size() ? source.size() : cuts_[k];
  out = Lead(source, Mark(k));
  out.append(source, begin, end - begin);
  return out;
}

}  // namespace vedar
