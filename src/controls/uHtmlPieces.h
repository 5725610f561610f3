#pragma once
// Where a long page is cut into pieces that are laid out one after another: litehtml costs about
// ten microseconds an element, so an exam page of thousands of questions would keep the window
// frozen for seconds before its first screen shows.
#include <cstddef>
#include <string>
#include <vector>

struct GumboInternalNode;

namespace vedar {

// The attribute that marks the edges of the body and of its wrappers where a piece was cut: there
// they have no margin, padding or border of their own, and their first and last blocks keep
// their margins.
inline constexpr const char* kHtmlCutAttr = "x-vedar-cut";

class THtmlPieces {
 public:
  // Plans the cuts of a page (UTF-8) from gumbo's tree of the same text: only between two blocks
  // side by side in the body or in the wrapper (div, center, form ...) that holds most of the page,
  // never after a block with a float, and only every `pieceBytes` bytes or so. A page smaller than
  // two pieces stays whole.
  static THtmlPieces Plan(const GumboInternalNode* root, const std::string& source, size_t pieceBytes);

  size_t Count() const { return cuts_.size() + 1; }
  // The text of piece `k`: the whole page for one piece; else the page's head, the open tags of the
  // body and its wrappers marked as cut, and the piece's share of the content.
  std::string Text(const std::string& source, size_t k) const;

 private:
  struct TOpen {
    size_t at = 0;        // where the start tag begins in the source
    size_t nameEnd = 0;   // just after its name; == at when the tag is implied
    size_t end = 0;       // just after its ">"
    std::string name;
  };
  std::vector<TOpen> chain_;  // the body, then each wrapper inside the one before
  std::vector<size_t> cuts_;  // where pieces 1, 2, ... begin
};

}  // namespace vedar
