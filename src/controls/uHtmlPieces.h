#pragma once
// Where a long page is cut into pieces that are laid out one after another: litehtml costs about
// ten microseconds an element, so an exam page of thousands of questions would keep the window
// frozen for seconds before its first screen shows. The page is read (by gumbo) a stretch at a
// time, each stretch as far as the next cut, so that the first piece is laid out before the rest
// of the page is read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
  // A stretch of the page made certain by a reading: gumbo's tree of a text that holds it, and
  // where that text's offsets lie in the page. Its form controls are the elements of the tree
  // that start in [from, to) of the page, in the tree's order.
  struct TStretch {
    const GumboInternalNode* root = nullptr;
    size_t from = 0, to = 0;
    // The text is the page's head (below headEnd), the start tags of the body and its wrappers
    // written anew (up to textAt), then the page from pageAt on.
    size_t headEnd = 0, textAt = 0, pageAt = 0;
    size_t PageOffset(size_t textOffset) const {
      if (textOffset < headEnd) return textOffset;
      return textOffset < textAt ? SIZE_MAX : pageAt + (textOffset - textAt);
    }
  };
  // Takes each stretch made certain, in page order; false refuses the page and stops the reading.
  using TVisit = std::function<bool(const TStretch&)>;
  struct TProgress {
    bool refused = false;
    // A reading in doubt fell back to the whole page: the pieces from here on were planned anew.
    size_t changedFrom = SIZE_MAX;
  };

  // The memory gumbo's nodes come from: blocks kept from one reading to the next, the pages of
  // each reading's nodes given back at once.
  struct TArena {
    void* Take(size_t size);
    void Reset();  // every node gone; the blocks stay for the next reading
    static constexpr size_t kBlock = 256 * 1024;
    std::vector<std::unique_ptr<std::byte[]>> blocks, large;
    size_t block = 0, used = 0;  // where the next node goes
  };

  // Starts the reading of a page of `size` bytes (UTF-8), to be cut every `pieceBytes` bytes or
  // so (0: never). A page smaller than two pieces stays whole; one smaller than eight is read
  // whole at once.
  void Begin(size_t size, size_t pieceBytes);
  // Reads on until `pieces` pieces are planned or the page is read to its end.
  TProgress ReadOn(const std::string& source, size_t pieces, const TVisit& visit);
  bool Done() const { return done_; }
  // The pieces planned so far: all of them once the page is read.
  size_t Count() const { return !active_ ? 0 : done_ ? cuts_.size() + 1 : cuts_.size(); }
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
  // Where the cutting stands in the container's children, carried from one reading to the next.
  struct TWalk {
    size_t last = 0;      // the last cut, or the container's start
    bool started = false, floats = false;
    size_t lastAt = 0;    // the start of the child before, for children out of the page's order
    // The container's widest child so far, for the check that the wrappers were chosen right.
    size_t bestSpan = 0;
    bool bestWrapper = false;
  };
  bool ReadWhole(const std::string& source, const TVisit& visit, TProgress& progress);
  // One reading of the page from the last cut; false when it falls back to the whole page.
  bool ReadWindow(const std::string& source, const TVisit& visit, TProgress& progress);
  // The start tags written before a later piece's share: the head, the body and its wrappers.
  std::string Lead(const std::string& source, const char* mark) const;
  const char* Mark(size_t k) const;
  // The first reading takes a piece and a half: enough for the first cut and the page after it
  // that makes the cut certain. A later one, read while the event loop idles, takes four and so
  // reads less of the page twice.
  size_t Window() const { return cuts_.empty() ? pieceBytes_ + pieceBytes_ / 2 : 4 * pieceBytes_; }

  size_t size_ = 0, pieceBytes_ = 0;
  size_t window_ = 0;   // how much of the page the next reading takes
  bool active_ = false;  // a page is being read
  bool done_ = true;
  std::vector<TOpen> chain_;  // the body, then each wrapper inside the one before
  std::vector<size_t> cuts_;  // where pieces 1, 2, ... begin
  TWalk walk_;
  size_t read_ = 0;  // the page up to here was handed to the visitor
  TArena arena_;
};

}  // namespace vedar
