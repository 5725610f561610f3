#pragma once
// The HTML viewer: litehtml lays the page out, QPainter paints it. Pages, pictures and style
// sheets are read through the archive lookup; form controls of a page are real Qt widgets placed
// at their laid-out positions.
#include <QAbstractScrollArea>
#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPageLayout>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "uStreams.h"
#include "uText.h"

class QPainter;
class QPrinter;
namespace litehtml {
class element;
}

namespace vedar {

struct THtmlStop;
struct THtmlRadioGroup;
class THtmlDocument;  // the laid-out page and litehtml's container; private to the viewer
class TPageRecorder;
struct TPrintGeometry;

// Buttons are drawn but carry no answer: they are not among a page's form controls.
enum class THtmlControlKind { Radio, Text, Select, CheckBox, TextArea, Button };

// One form control of the shown document.
struct THtmlFormControl {
  THtmlControlKind Kind = THtmlControlKind::Text;
  // Attributes in document order, names lower-cased, values 1251.
  std::vector<std::pair<std::string, std::string>> Attributes;
  // QRadioButton, QLineEdit, QComboBox or QListWidget (a list of several rows, also of several
  // choices), QCheckBox, QPlainTextEdit or QPushButton. A radio's or check box's widget is made
  // when its part of the page first comes near the screen: null before (the control holds its
  // state meanwhile); a hidden input never has one.
  QPointer<QWidget> Widget;
  bool HeldChecked = false;
  THtmlRadioGroup* Group = nullptr;  // the radios of its name, itself among them
  // Whether Tab stops at it: a radio of a group only when checked, or first with none checked.
  bool TabStop() const;

  std::string Attr(std::string_view name) const;  // empty when absent
  bool HasAttr(std::string_view name) const;
  // Checked state (radio, check box), text (text, text area; lines joined with "\r\n") or chosen
  // option's value (select). A radio or check box's text is its value ("on" without one). A hidden
  // input is a Text control without a widget: its text is its value attribute, which SetText sets.
  bool Checked() const;
  void SetChecked(bool on);
  std::string Text() const;
  void SetText(const std::string& text);
  // select: the options' values and texts, and the chosen index (the first chosen of a list of
  // several choices; -1 when none). SetItemIndex chooses that option alone.
  std::vector<std::pair<std::string, std::string>> Options;  // value, text
  int ItemIndex() const;
  void SetItemIndex(int index);
  // select with the multiple attribute: several options may be chosen.
  bool Multiple() const { return Kind == THtmlControlKind::Select && HasAttr("multiple"); }
  bool Selected(int index) const;
  void SetSelected(int index, bool on);
};

class THtmlViewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit THtmlViewer(QWidget* parent = nullptr);
  ~THtmlViewer() override;

  // Loading. Names are program names, looked up in the archive first, then on disk, relative to
  // the current document's folder (a name not found there is taken as given). Text is 1251
  // unless the page declares UTF-8 (a BOM or a charset=utf-8 meta). A missing file shows the
  // lookup's message and keeps the shown page.
  bool LoadFromFile(const std::string& name);  // adds to the history
  void LoadFromString(const std::string& html, const std::string& base);
  void LoadStrings(const TStringList& lines, const std::string& base = {});
  void LoadFromBuffer(const char* data, size_t size, const std::string& base);
  void LoadFromStream(TMemoryStream& stream, const std::string& base);
  void Clear();

  std::string CurrentFile() const;  // program name of the shown file, empty for text
  std::string DocumentTitle() const;
  std::string Base() const;  // folder that relative names are resolved against, with "\"

  // History: index 0 is the newest entry; -1 while empty. Loading a file while an older entry is
  // shown drops the entries newer than it first, as a browser does; loading the file shown at
  // index 0 again only refreshes its title. Entries past the capacity (default 20) drop off.
  // Links to pictures show a picture page that does not enter the history.
  const TStringList& History() const;
  const TStringList& TitleHistory() const;
  int HistoryIndex() const;
  void SetHistoryIndex(int index);  // shows that entry
  int HistoryMaxCount() const;
  void SetHistoryMaxCount(int count);

  // Scrolling and position (document pixels).
  int Position() const;
  void SetPosition(int y);
  int HScrollPos() const;
  void SetHScrollPos(int x);
  int VScrollPos() const;
  void SetVScrollPos(int y);
  int HScrollMax() const;
  int VScrollMax() const;
  int HPageStep() const;
  int VPageStep() const;
  int DocumentWidth() const;
  int DocumentHeight() const;
  // Coming back to the page by Shift+Tab: its last link or control takes the focus (the rest of
  // a long page laid out first), the page itself when it has none.
  void FocusLastStop();
  // Scrolls as the arrows, PageUp, PageDown, Home and End do; false for any other key.
  bool ScrollKey(int key);
  // Jumps to the element named by an anchor (<a name> or id); false when there is none.
  bool JumpToAnchor(const std::string& name);

  void SetDefaultBackground(const QColor& color);
  QColor DefaultBackground() const;
  // Fonts take effect with the next page loaded.
  void SetDefaultFontName(const std::string& name);
  void SetDefaultFontSize(int points);
  void SetNoSelect(bool on);
  bool NoSelect() const;
  // Decoded pictures kept from one page to the next, for a page made again and again from the same
  // pictures; ClearPictures forgets them.
  void SetKeepPictures(bool on);
  void ClearPictures();
  // The pointer over a link (the pointing hand unless set); takes effect at the next move.
  void SetLinkCursor(const QCursor& cursor);
  QCursor LinkCursor() const;
  void SelectAll();
  std::string SelectedText() const;  // 1251
  void CopyToClipboard();

  // The form controls of the shown document, in document order. Inputs of types submit, reset
  // and button are drawn but carry no answer, image and file inputs show nothing: none of them
  // is listed. Radios exclude each other by name.
  std::vector<THtmlFormControl*> FormControls() const;
  // Unchecks every radio of the page, also of the part not read yet (FormControls reads it all).
  void UncheckRadios();

  // A page longer than two pieces of this many bytes (UTF-8) is laid out in pieces: the first
  // screens at once, the rest while the event loop idles (0: always whole). From the next page on.
  void SetPieceBytes(size_t bytes);
  // Whether pieces of the page are still to be laid out; DocumentHeight and the scroll range
  // grow meanwhile.
  bool LayoutPending() const;
  // How many pieces keep their laid-out documents: on a long page only those near the view and
  // the focused control's; the others are read again when needed.
  size_t HeldPieces() const;

  // The page drawn into a picture of the given width (height: the document's), for tools.
  QImage RenderToImage(int width);
  // The same, cut after `maxHeight` pixels; `fullHeight` receives the whole page's height.
  QImage RenderToImage(int width, int maxHeight, int* fullHeight);

  // Printing. The document is laid out once at the printable width, in CSS pixels of
  // dpi / 96 * PrintScale device pixels (1.0 prints text at its size on a 96 dpi screen; content
  // wider than the paper is shrunk to fit), and cut into pages between lines, pictures, form
  // controls and table rows. Pages draw in device pixels with the origin at the printable area's
  // top left. The view keeps its own layout and position.
  double PrintScale() const;
  void SetPrintScale(double scale);  // kept within 0.1..10
  // Called for every page after its content, the painter in the page's device pixels: the origin
  // at the printable area's top left, the top margin above y = 0. The width is the printable
  // area's.
  using PrintHeaderFn =
      std::function<void(QPainter& painter, int pageNumber, int pageWidthDevicePixels)>;
  void SetPrintHeader(PrintHeaderFn header);  // empty: none
  // Pages the document takes on paper of that layout and resolution; 0 without a document.
  int PrintPageCount(const QPageLayout& layout, int dpi);
  int PrintPageCount(const QPrinter& printer);
  // Records every page for the printer's paper and resolution into `recorder` (cleared first; no
  // pages without a document). False when a PageEvent handler stops the work.
  bool RenderPreview(TPageRecorder& recorder, QPrinter& printer);
  // Prints pages fromPage..toPage (1-based, inclusive, clamped to the pages there are; a toPage
  // of 0, as QPrinter::toPage() gives without a range, means the last). False when stopped, when
  // the range holds no page or the printer cannot start.
  bool PrintPages(QPrinter& printer, int fromPage, int toPage);
  // Prints the listed pages (1-based; numbers outside the document are skipped) as one run.
  bool PrintPageList(QPrinter& printer, const std::vector<int>& pages);

 signals:
  // A click on a link; a handler that sets *handled keeps the viewer from following it.
  void LinkClicked(const std::string& url, bool* handled);
  void LinkHover(const std::string& url);
  void HistoryChanged();
  void LayoutProgress(int percent);
  void DocumentMouseDown(QMouseEvent* event);
  void DocumentMouseMove(QMouseEvent* event);
  void DocumentMouseUp(QMouseEvent* event);
  void DocumentWheel(QWheelEvent* event);
  void DocumentKeyDown(QKeyEvent* event);
  void DocumentKeyUp(QKeyEvent* event);
  void ScrollChanged();
  // Printing: 0 before the layout, N before page N is made or printed. A handler that sets *stop
  // ends the work.
  void PageEvent(int pageNumber, bool* stop);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Show(std::string utf8, const std::string& base);
  // Reads the page on until `count` pieces are planned (SIZE_MAX: all of it), its controls made;
  // false when the page was refused.
  bool ReadPieces(size_t count);
  void Relayout();
  // Lays out the next piece of a long page under the ones before.
  void AddPiece();
  // Adds pieces until the laid-out page reaches `height` (at least one); the rest follow from the
  // event loop.
  void GrowPieces(int height);
  // Lays out every piece left, for work that needs the whole page.
  void FinishPieces();
  void PieceTimer();
  // Whether pieces are still to be laid out, or laid out again at the view's width.
  bool Busy() const;
  // The pieces whose widgets may show: on the screen and a screen either side.
  std::pair<size_t, size_t> NearPieces() const;
  // The piece of the control with the keyboard focus (SIZE_MAX: none).
  size_t FocusPiece() const;
  // A long page keeps the documents of the pieces near the view and lets the others go.
  void KeepNearView();
  void ReleaseIfFar(size_t k);
  // Lays out again a piece laid out at another width, the view keeping to its text.
  void LayStale(size_t k);
  // The piece at a document y, its document read again if it was let go.
  size_t HeldPieceAt(int y);
  void UpdateScrollBars();
  void PlaceControls();
  // Tab across the page: the stops of piece k (laid out first), and the focus moved to one.
  std::vector<THtmlStop> StopsOf(size_t k);
  bool TakeStop(size_t k, const THtmlStop& stop, bool next);
  // Moves on from stop `pos` of piece k (whose stops are given) to the next stop that takes the
  // focus, piece after piece; false past either end.
  bool WalkStops(size_t k, std::vector<THtmlStop> stops, long pos, bool next);
  // The link with the keyboard focus, found again when its piece was read again; null for none.
  std::shared_ptr<litehtml::element> FocusedLink();
  bool LoadResolved(const std::string& name, bool addHistory);
  void FollowLink(const std::string& url);
  void AddToHistory(const std::string& name);
  QPoint DocumentPoint(const QPoint& viewportPoint) const;
  // A print run: the layout for a page geometry (with PageEvent 0 when `events`), the pages, and
  // the view's own layout back.
  bool BeginPrint(const TPrintGeometry& geometry, bool events);
  bool PageGo(int pageNumber);
  void DrawPrintPage(QPainter& painter, int pageNumber);
  void EndPrint();
  bool PrintRun(QPrinter& printer, const std::function<std::vector<int>(int count)>& choose);

  std::unique_ptr<THtmlDocument> doc_;
};

}  // namespace vedar
