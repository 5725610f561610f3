// The print preview window.
#include "PreviewForm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Gopage.h"
#include "PrintStatusForm.h"
#include "skComboBox.h"
#include "skCommand.h"
#include "skLabel.h"
#include "skPopMenu.h"
#include "skSpeedButton.h"
#include "skUseStract.h"
#include "skUtils.h"
#include "uCursors.h"
#include "uHtmlPrint.h"
#include "uHtmlViewer.h"
#include "uMessages.h"
#include "uPrintEntry.h"
#include "uPrinter.h"

namespace vedar {
namespace {

constexpr double kScreenDpi = 96.0;  // the window's pixels per inch
// Groups of the preview's buttons that are down one at a time.
constexpr int kGroupPages = 9101, kGroupFit = 9102, kGroupMouse = 9103;

// Commands of the speed buttons looked up in the constructor; a command the file lacks gets no
// entry, so Button gives null for it.
const char* const kButtonCommands[] = {"first_page", "prev_page", "next_page",  "last_page",     "goto_page",
                                       "one_page",   "two_page",  "fit_page",   "fit_width_page", "orient_page",
                                       "zoom_page",  "move_page", "num_page",   "print_zoom"};

bool IsPdf(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

// The print scale as the preview counts it, growing as the print shrinks (the label shows 100 / it
// as the size of the printed text); the viewer's own factor grows with the print.
double ClassicPrintScale(const THtmlViewer& viewer) { return 1.0 / viewer.PrintScale(); }

}  // namespace

// ---------------------------------------------------------------- helpers

std::string FormatPattern(const std::string& pattern, const std::vector<double>& values) {
  // Walks the pattern once, copying plain characters and replacing each placeholder with the next
  // value in turn: "%d of %d" with {3, 12} gives "3 of 12", and "%-6.1f" with 12.345 gives "12.3"
  // padded to six characters.
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    // A doubled percent sign writes one and uses no value.
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // % [-] [width] [.precision] type, each piece checked before it reaches snprintf.
    size_t j = i + 1;
    const bool left = j < pattern.size() && pattern[j] == '-';
    if (left) ++j;
    int width = 0, precision = -1;
    // Digit reading stops once the width reaches 100, and such a width fails the check below.
    while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) && width < 100)
      width = width * 10 + (pattern[j++] - '0');
    if (j < pattern.size() && pattern[j] == '.') {
      precision = 0;
      ++j;
      while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) && precision < 30)
        precision = precision * 10 + (pattern[j++] - '0');
    }
    // At the end of the pattern there is no type character, and 0 stands for that.
    const char type = j < pattern.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[j]))) : 0;
    // strchr would find the string's terminator for 0, hence the separate test. On any failure
    // only the percent sign is copied and the scan goes on from the next character, so the rest of
    // the placeholder comes out as text and no value is used.
    if (!std::strchr("dfgens", type) || type == 0 || next >= values.size() || width >= 100 || precision >= 30) {
      out += pattern[i];
      continue;
    }
    const double v = values[next++];
    char spec[32], text[160];
    std::string flags = left ? "-" : "";
    // Integer types round to the nearest whole number, with NaN or infinity written as 0, and %s
    // prints the same way; 2.5 prints as 3.
    if (type == 'd' || type == 's') {
      std::snprintf(spec, sizeof spec, "%%%s%d%s", flags.c_str(), width, "lld");
      std::snprintf(text, sizeof text, spec, static_cast<long long>(std::llround(std::isfinite(v) ? v : 0)));
    } else {
      // %n is shown as fixed-point. Without a precision %f takes two decimals, %g and %e six.
      const char conv = type == 'n' ? 'f' : type;
      std::snprintf(spec, sizeof spec, "%%%s%d.%d%c", flags.c_str(), width,
                    precision >= 0 ? precision : (conv == 'f' ? 2 : 6), conv);
      std::snprintf(text, sizeof text, spec, v);
    }
    out += text;
    // The loop's increment then steps past the type character.
    i = j;
  }
  return out;
}

std::vector<int> PagesOfParity(int count, bool even) {
  std::vector<int> pages;
  // Starts at 2 or 1 and steps by two: a count of 5 gives 2, 4 when even and 1, 3, 5 when odd; a
  // count of 0 or less gives none.
  for (int n = even ? 2 : 1; n <= count; n += 2) pages.push_back(n);
  return pages;
}

// ---------------------------------------------------------------- page box

TPageBox::TPageBox(QWidget* parent, std::function<void(TPageBox*, QPainter&)> paint)
    : QWidget(parent), paint_(std::move(paint)) {
  // PaintPage fills the whole box first, so the background need not be cleared.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPageBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint_(this, p);
}

void TPageBox::mousePressEvent(QMouseEvent* e) {
  // Only the first box gets handlers, so the second page takes no clicks.
  if (OnPress) OnPress(e);
}

void TPageBox::mouseMoveEvent(QMouseEvent* e) {
  if (OnMove) OnMove(e);
}

void TPageBox::mouseReleaseEvent(QMouseEvent* e) {
  if (OnRelease) OnRelease(e);
}

// ---------------------------------------------------------------- the window

const char* const TfrmPreviewForm::kZoomItems[12] = {
    "Страница целиком", "По ширине страницы", "Вручную", "25%", "50%", "75%",
    "100%",             "125%",               "150%",    "200%", "300%", "400%"};

TfrmPreviewForm::TfrmPreviewForm(QWidget* owner, bool& abort, THtmlViewer* viewer, QPrinter& printer)
    : TSkForm(owner), Viewer(viewer), Recorder(std::make_unique<TPageRecorder>()), printer_(printer) {
  setObjectName(QStringLiteral("frmPreviewForm"));
  setWindowFlag(Qt::Window);
  SetCaption(QStringLiteral("Предварительный просмотр"));
  setGeometry(100, 100, 783, 540);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

  // The engine builds the toolbar, zoom list and labels from the description file and sends each
  // action back to HandleAction.
  engine_ = std::make_unique<TSkStract>(this, "struct_print.txt");
  engine_->Build();
  engine_->UserData = this;
  engine_->OnAction = [this](void*, const RHelpAction& a) { HandleAction(a); };

  // If the file names no scroll box, one is made to fill the client area.
  ScrollArea = engine_->GetScrollBox("ScrollBox");
  if (!ScrollArea) {
    // Reported by the lookup; the pages still need a view port.
    ScrollArea = new QScrollArea(ClientArea());
    ScrollArea->setGeometry(ClientArea()->rect());
    ScrollArea->show();
  }
  // The content keeps the size FormResize gives it, so a large zoom brings scroll bars.
  ScrollArea->setWidgetResizable(false);
  if (!ScrollArea->widget()) ScrollArea->setWidget(new QWidget);
  // Both are watched, since scroll bars that appear change the view port's size without resizing
  // the area.
  ScrollArea->installEventFilter(this);
  ScrollArea->viewport()->installEventFilter(this);

  QWidget* host = ScrollArea->widget();
  // The dark sheet holds the white page panels; its size here only lasts until the first layout.
  Sheet = new QWidget(host);
  Sheet->setObjectName(QStringLiteral("Sheet"));
  Sheet->setGeometry(0, 0, 553, 353);
  Sheet->setAutoFillBackground(true);
  QPalette sheetPal = Sheet->palette();
  sheetPal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Dark));
  Sheet->setPalette(sheetPal);
  host->resize(Sheet->size());
  // Each page is a white panel holding a page box of the same size, both boxes painted by
  // PaintPage.
  auto makePanel = [this](int left) {
    auto* panel = new QWidget(Sheet);
    panel->setGeometry(left, 32, 209, 265);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    auto* box = new TPageBox(panel, [this](TPageBox* b, QPainter& p) { PaintPage(b, p); });
    box->setGeometry(panel->rect());
    return std::pair{panel, box};
  };
  std::tie(PagePanel, PageBox) = makePanel(44);
  PagePanel->setObjectName(QStringLiteral("PagePanel"));
  PageBox->setObjectName(QStringLiteral("PageBox"));
  // Zoom and drag both measure against the first panel.
  PageBox->OnPress = [this](QMouseEvent* e) { PageMouseDown(e); };
  PageBox->OnMove = [this](QMouseEvent* e) { PageMouseMove(e); };
  PageBox->OnRelease = [this](QMouseEvent* e) { PageMouseUp(e); };
  std::tie(PagePanel2, PageBox2) = makePanel(260);
  PagePanel2->setObjectName(QStringLiteral("PagePanel2"));
  PageBox2->setObjectName(QStringLiteral("PageBox2"));
  PagePanel2->hide();

  {
    // The pages are recorded once here, and abort reports a cancel to the caller.
    TPrnStatusForm status(this);
    status.StatusLabel()->setFont(font());
    status.RenderPreview(Viewer, *Recorder, printer_, abort);
  }

  // Controls the file may lack are looked up quietly; the error setting comes back afterwards.
  const bool showErrors = engine_->ShowErrors;
  engine_->ShowErrors = false;
  for (const char* command : kButtonCommands)
    if (TSkSpeedButton* b = engine_->FindSpeedButtonByAction(command, "")) buttons_[command] = b;
  zoom_ = engine_->FindComboByCommand("zoom");
  menuDouble_ = engine_->GetPopMenu("menu_double");
  labelNumber_ = engine_->GetLabel("label_number");
  labelZoom_ = engine_->GetLabel("label_zoom");
  labelZoomPrint_ = engine_->GetLabel("label_zoom_print");
  engine_->ShowErrors = showErrors;
  // Each label's caption in the file is kept as its FormatPattern pattern before later updates
  // overwrite it.
  if (labelNumber_) NumberFormat = labelNumber_->Caption();
  if (labelZoom_) ZoomFormat = labelZoom_->Caption();
  if (labelZoomPrint_) PrintZoomFormat = labelZoomPrint_->Caption();

  // These buttons toggle on their own; each pair below is down one at a time.
  for (const char* alone : {"num_page", "print_zoom", "orient_page"})
    if (TSkSpeedButton* b = Button(alone)) b->SetGroup(0);
  auto group = [this](const char* a, const char* b, int g) {
    if (TSkSpeedButton* x = Button(a)) x->SetGroup(g);
    if (TSkSpeedButton* x = Button(b)) x->SetGroup(g);
  };
  group("one_page", "two_page", kGroupPages);
  group("fit_page", "fit_width_page", kGroupFit);
  group("zoom_page", "move_page", kGroupMouse);
  if (TSkSpeedButton* b = Button("one_page")) b->SetDown(true);
  if (TSkSpeedButton* b = Button("two_page")) b->SetDown(false);
  if (TSkSpeedButton* b = Button("zoom_page")) b->SetDown(true);
  if (TSkSpeedButton* b = Button("orient_page")) b->SetDown(Recorder->Orientation() == QPageLayout::Landscape);
  SetPageCursor(crZoom);

  // Signals are blocked while the list fills, so no zoom action runs before the first layout. Item
  // 0 fits the whole page.
  if (zoom_) {
    const QSignalBlocker quiet(zoom_);
    zoom_->SetReadOnly(true);
    zoom_->clear();
    for (const char* item : kZoomItems) zoom_->AddItem(T1251(item), T1251(item));
    zoom_->setCurrentIndex(0);
  }
  PrintZoomMode = false;

  ShowPage(0);
  UpdateNavigation();
  UpdatePrintZoomLabel();
  LayoutTwice();
}

TfrmPreviewForm::~TfrmPreviewForm() {
  FormCloseQuery();
  engine_.reset();  // the engine goes before its window
}

TSkSpeedButton* TfrmPreviewForm::Button(const std::string& command) const {
  const auto it = buttons_.find(command);
  // A button the file lacked, or one already destroyed, gives null through the QPointer.
  return it == buttons_.end() ? nullptr : it->second.data();
}

int TfrmPreviewForm::PageCount() const { return Recorder ? Recorder->PageCount() : 0; }

void TfrmPreviewForm::SetLabel(TSkLabel* label, const std::string& text) {
  if (label) label->SetCaption(text);
}

void TfrmPreviewForm::UpdatePrintZoomLabel() {
  if (!Viewer) return;
  SetLabel(labelZoomPrint_, FormatPattern(PrintZoomFormat, {100.0 / ClassicPrintScale(*Viewer)}) + "%");
}

void TfrmPreviewForm::SetPageCursor(int cursor) {
  if (PageBox) PageBox->setCursor(CursorForNumber(cursor));
  if (PageBox2) PageBox2->setCursor(CursorForNumber(cursor));
}

void TfrmPreviewForm::showEvent(QShowEvent* event) {
  TSkForm::showEvent(event);
  // Showing repeats the constructor's last steps, since the view port may have a new size by now.
  ShowPage(CurrentPage);
  UpdateNavigation();
  UpdatePrintZoomLabel();
  LayoutTwice();
  for (const auto& [command, b] : buttons_)
    if (b) b->update();
}

void TfrmPreviewForm::closeEvent(QCloseEvent* event) {
  TSkForm::closeEvent(event);
  // A close the base class refused leaves everything in place.
  if (event->isAccepted()) FormCloseQuery();
}

bool TfrmPreviewForm::eventFilter(QObject* watched, QEvent* event) {
  // After clean-up the sheet and panels are gone, so resizes stop laying out.
  if ((watched == ScrollArea || (ScrollArea && watched == ScrollArea->viewport())) &&
      event->type() == QEvent::Resize && !cleanedUp_)
    FormResize();
  return TSkForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- pages and layout

void TfrmPreviewForm::ShowPage(int n) {
  const int count = PageCount();
  // Negative numbers become page 0. Past the end the call repeats with the last page: with 5
  // pages, ShowPage(7) shows index 4 and labels it 5 of 5. With no pages the number is kept.
  CurrentPage = std::max(0, n);
  if (CurrentPage >= count && count > 0) {
    ShowPage(count - 1);
    UpdateNavigation();
    return;
  }
  SetLabel(labelNumber_, FormatPattern(NumberFormat, {static_cast<double>(CurrentPage + 1), static_cast<double>(count)}));
  // Both boxes repaint, since the second shows the page after the current one.
  if (PageBox) PageBox->update();
  if (PageBox2) PageBox2->update();
}

void TfrmPreviewForm::UpdateNavigation() {
  const int count = PageCount();
  auto enable = [this](const char* command, bool on) {
    if (TSkSpeedButton* b = Button(command)) b->setEnabled(on);
  };
  // With one page or none every navigation button is disabled.
  enable("next_page", CurrentPage + 1 < count);
  enable("prev_page", CurrentPage > 0);
  enable("first_page", CurrentPage > 0);
  enable("last_page", CurrentPage + 1 < count);
  enable("goto_page", count > 1);
}

double TfrmPreviewForm::ZoomForIndex(int index) const {
  if (!Recorder || !ScrollArea) return 1.0;
  const QSize paper = Recorder->PaperSize();
  if (paper.isEmpty()) return Zoom;  // no usable paper: whatever zoom there is
  const QSize client = ScrollArea->viewport()->size();
  // Zoom 1 is the paper at its real size on the 96-dpi window, with 20 pixels of room. Example: a
  // 800 x 600 view port and paper of 4960 x 7016 at 600 dpi give fitHeight 580 / 96 / 11.69 ≈
  // 0.517 and fitWidth 780 / 96 / 8.27 ≈ 0.983; index 0 takes the smaller.
  const double fitHeight = (client.height() - 20) / kScreenDpi / (static_cast<double>(paper.height()) / Recorder->DpiY());
  const double fitWidth = (client.width() - 20) / kScreenDpi / (static_cast<double>(paper.width()) / Recorder->DpiX());
  // Indexes 3 to 11 are the list's fixed percentages in order; 2 keeps the current Zoom; any other
  // index gives 1.
  static const double fixed[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
  double z = 1.0;
  if (index == 0) z = std::min(fitHeight, fitWidth);
  else if (index == 1) z = fitWidth;
  else if (index == 2) z = Zoom;
  else if (index >= 3 && index <= 11) z = fixed[index - 3];
  // A window too small to hold a page would give a zoom of nothing or less.
  return std::clamp(z, 0.01, 20.0);
}

void TfrmPreviewForm::FormResize() {
  if (!ScrollArea || !PagePanel || !Recorder) return;
  TSkSpeedButton* one = Button("one_page");
  TSkSpeedButton* two = Button("two_page");
  TSkSpeedButton* fit = Button("fit_page");
  TSkSpeedButton* fitWidth = Button("fit_width_page");
  // One page is forced down when neither page button is, and the fit buttons follow items 0 and 1
  // only in one-page mode.
  if (one && !one->Down() && !(two && two->Down())) one->SetDown(true);
  const bool twoDown = two && two->Down();
  int index = zoom_ ? zoom_->currentIndex() : 0;
  if (!twoDown) {
    if (fit) fit->SetDown(index == 0);
    if (fitWidth) fitWidth->SetDown(index == 1);
  }
  // A list with no choice (index -1) falls back to fitting the whole page.
  if (zoom_ && index < 0) {
    SetZoomIndex(0);
    index = 0;
  }
  Zoom = ZoomForIndex(index);
  // Fitting always shows one page.
  if (index == 0 || index == 1) {
    if (one) one->SetDown(true);
    if (two) two->SetDown(false);
  }
  const QSize paper = Recorder->PaperSize();
  const int dpiX = std::max(1, Recorder->DpiX()), dpiY = std::max(1, Recorder->DpiY());
  // Paper with no size leaves the panels at their starting size.
  const int pageH = paper.isEmpty() ? 265 : static_cast<int>(kScreenDpi * Zoom * paper.height() / dpiY);
  const int pageW = paper.isEmpty() ? 209 : static_cast<int>(kScreenDpi * Zoom * paper.width() / dpiX);
  PagePanel->resize(pageW, pageH);
  PageBox->setGeometry(PagePanel->rect());
  const bool showTwo = two && two->Down();
  PagePanel2->setVisible(showTwo);
  if (showTwo) {
    PagePanel2->resize(pageW, pageH);
    PageBox2->setGeometry(PagePanel2->rect());
  }
  const int needW = pageW + 20 + (showTwo ? pageW + 20 : 0);
  const QSize client = ScrollArea->viewport()->size();
  // When the pages fit, the sheet is one pixel under the view port in that direction and the pages
  // are centred; otherwise the sheet holds them with a 10-pixel border. Example: one 400 x 300
  // page in an 800 x 600 view port gives a 799 x 599 sheet with the page at 199, 149.
  const int sheetH = pageH + 20 < client.height() ? client.height() - 1 : pageH + 20;
  const int sheetW = needW < client.width() ? client.width() - 1 : needW;
  Sheet->resize(sheetW, sheetH);
  ScrollArea->widget()->resize(Sheet->size());
  const int top = pageH + 20 < sheetH ? sheetH / 2 - pageH / 2 : 10;
  const int left = needW < sheetW ? sheetW / 2 - (needW - 20) / 2 : 10;
  PagePanel->move(left, top);
  // The second panel is placed 20 pixels right of the first even while hidden.
  PagePanel2->move(left + pageW + 20, top);
  SetLabel(labelZoom_, FormatPattern(ZoomFormat, {Zoom * 100}) + "%");
}

void TfrmPreviewForm::LayoutTwice() {
  // The first run may bring scroll bars that change the room the second run fits into.
  FormResize();
  FormResize();
}

void TfrmPreviewForm::SetZoomIndex(int index) {
  if (!zoom_) return;
  const QSignalBlocker quiet(zoom_);  // the program's choice raises no zoom action
  zoom_->setCurrentIndex(index);
}

void TfrmPreviewForm::PaintPage(TPageBox* box, QPainter& p) {
  p.fillRect(box->rect(), Qt::white);
  if (!Recorder) return;
  // The second box stays white unless two-page mode is on; a null page also leaves a box white.
  const int index = box == PageBox ? CurrentPage : CurrentPage + 1;
  if (box == PageBox2 && !(Button("two_page") && Button("two_page")->Down())) return;
  const QPicture* page = Recorder->Page(index);
  const QSize paper = Recorder->PaperSize();
  if (!page || paper.isEmpty()) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The recorded page is in printer pixels; scaling by box size over paper size fits the whole
  // sheet of paper into the box.
  p.scale(static_cast<double>(box->width()) / paper.width(), static_cast<double>(box->height()) / paper.height());
  const QRect printable = Recorder->PrintableRect();
  // The picture's origin is the printable area's corner, so it is shifted by the margin to its
  // place on the paper.
  p.translate(printable.left(), printable.top());
  p.drawPicture(0, 0, *page);
}

// ---------------------------------------------------------------- the mouse on the page

void TfrmPreviewForm::PageMouseDown(QMouseEvent* e) {
  TSkSpeedButton* printZoom = Button("print_zoom");
  // In print-zoom mode a click changes the printed size: left enlarges while under 150 percent,
  // right shrinks while over 50, by 1.25 each, so from 100 the steps go 125, 156.25 and stop, or
  // 80, 64, 51.2, 40.96 and stop.
  if (printZoom && printZoom->Down()) {
    const double percent = 100.0 / ClassicPrintScale(*Viewer);
    if (e->button() == Qt::RightButton && percent > 50) ChangePrintScale(false);
    else if (e->button() == Qt::LeftButton && percent < 150) ChangePrintScale(true);
    UpdatePrintZoomLabel();
    return;
  }
  TSkSpeedButton* zoomPage = Button("zoom_page");
  TSkSpeedButton* movePage = Button("move_page");
  const QPoint at = e->position().toPoint();
  if (zoomPage && zoomPage->Down()) {
    // The click is kept as a fraction of the panel so the same spot can be found after it grows or
    // shrinks.
    const double fx = static_cast<double>(at.x()) / std::max(1, PagePanel->width());
    const double fy = static_cast<double>(at.y()) / std::max(1, PagePanel->height());
    // Zoom can pass 20 once, e.g. 18 becomes 22.5, but ZoomForIndex during the layout clamps it
    // back to 20.
    if (e->button() == Qt::LeftButton && Zoom < 20) Zoom *= 1.25;
    else if (e->button() == Qt::RightButton && Zoom > 0.1) Zoom /= 1.25;
    // Item 2 makes the layout keep the Zoom set here.
    SetZoomIndex(2);
    LayoutTwice();
    // The point that was clicked comes to the middle of the view.
    const QSize view = ScrollArea->viewport()->size();
    // Example: a click at x = 100 on a 400-wide panel is fraction 0.25; at 500 wide that spot is
    // 125 pixels in and is put at the view's middle.
    ScrollArea->horizontalScrollBar()->setValue(PagePanel->x() + static_cast<int>(fx * PagePanel->width()) - view.width() / 2);
    ScrollArea->verticalScrollBar()->setValue(PagePanel->y() + static_cast<int>(fy * PagePanel->height()) - view.height() / 2);
  } else if (movePage && movePage->Down()) {
    // Only the first box shows the closed hand while dragging.
    DragX = at.x();
    DragY = at.y();
    Dragging = true;
    if (PageBox) PageBox->setCursor(CursorForNumber(crHandClosed));
  }
}

void TfrmPreviewForm::PageMouseMove(QMouseEvent* e) {
  if (!Dragging) return;
  // The point is in page coordinates, which move with the scrolling: the grabbed point follows
  // the mouse.
  const QPoint at = e->position().toPoint();
  // Moving the mouse 10 pixels right lowers the scroll value by 10, which moves the page 10 right
  // under the mouse.
  ScrollArea->horizontalScrollBar()->setValue(ScrollArea->horizontalScrollBar()->value() + DragX - at.x());
  ScrollArea->verticalScrollBar()->setValue(ScrollArea->verticalScrollBar()->value() + DragY - at.y());
}

void TfrmPreviewForm::PageMouseUp(QMouseEvent*) {
  if (!Dragging) return;
  Dragging = false;
  // Both boxes get the open hand back.
  SetPageCursor(crHandOpened);
}

// ---------------------------------------------------------------- re-rendering

bool TfrmPreviewForm::Rerender() {
  // Recording goes into a new recorder, so a cancel leaves the shown pages untouched; only a
  // finished run replaces them.
  auto pages = std::make_unique<TPageRecorder>();
  bool abort = false;
  {
    TPrnStatusForm status(this);
    status.StatusLabel()->setFont(font());
    status.RenderPreview(Viewer, *pages, printer_, abort);
  }
  if (abort) return false;
  Recorder = std::move(pages);
  return true;
}

void TfrmPreviewForm::ChangePrintScale(bool larger) {
  const double before = Viewer->PrintScale();
  Viewer->SetPrintScale(larger ? before * 1.25 : before / 1.25);
  if (!Rerender()) {
    Viewer->SetPrintScale(before);  // a cancelled change leaves the pages as they were
    return;
  }
  FormResize();
  UpdateNavigation();
  // Showing the page again clamps it if the document now has fewer pages.
  ShowPage(CurrentPage);
}

void TfrmPreviewForm::ToggleOrientation() {
  TSkSpeedButton* b = Button("orient_page");
  const QPageLayout::Orientation before = printer_.pageLayout().orientation();
  // With the button, its remembered state decides the current orientation; without it, the
  // printer's layout does. Down means landscape, so the pages turn the other way.
  const bool portraitNow = b ? !b->RememberedDown : before == QPageLayout::Portrait;
  printer_.setPageOrientation(portraitNow ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The button will show what the printer reports, read back after the change.
  const bool landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
  if (!Rerender()) {
    printer_.setPageOrientation(before);
    return;
  }
  if (b) b->SetDown(landscape);
  LayoutTwice();
  // The page is clamped to the new count.
  ShowPage(std::min(CurrentPage, PageCount() - 1));
  UpdateNavigation();
}

void TfrmPreviewForm::InstallHeader() {
  if (!PageNumbering) {
    Viewer->SetPrintHeader({});
    return;
  }
  // The number at the top right, in the paper's top margin: 96-dpi pixels scaled to the printer.
  Viewer->SetPrintHeader([viewer = Viewer, printer = &printer_](QPainter& p, int page, int pageWidth) {
    // The printer's geometry is read at each call, so the header follows later orientation
    // changes.
    const TPrintGeometry g = TPrintGeometry::FromPrinter(*printer);
    // k turns 96-dpi pixels into printer pixels: 6.25 at 600 dpi.
    const double k = g.dpiY / 96.0;
    const double scale = ClassicPrintScale(*viewer);
    QFont font(QStringLiteral("Arial"));
    // An 8-point font: at 600 dpi, 8 / 72 × 600 ≈ 66.7, rounded to 67 pixels.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(8.0 / 72.0 * g.dpiY))));
    p.save();
    p.setFont(font);
    p.setPen(Qt::black);
    p.setBackgroundMode(Qt::TransparentMode);
    const QString text = QString::number(page);
    const QFontMetrics fm(font, p.device());
    const int textWidth = fm.horizontalAdvance(text);
    // The painter is not scaled with the print, so the text's own width places it at the right.
    const int x = pageWidth - textWidth - static_cast<int>(5 * k);
    // Measured from the paper's top edge, kept inside the margin above the text of the page.
    int y = static_cast<int>(std::lround((scale * 30 + 10) * k)) - g.printable.top();
    // Coordinates are relative to the printable area, so a negative y lies in the top margin, and
    // the min keeps the whole text line above it. Example: scale 1 at 600 dpi gives (30 + 10) ×
    // 6.25 = 250; with a printable top of 400 the line starts at -150.
    y = std::min(y, -fm.height());
    // drawText takes the baseline, hence the ascent added to the top.
    p.drawText(QPoint(x, y + fm.ascent()), text);
    p.restore();
  });
}

void TfrmPreviewForm::TogglePageNumbering() {
  PageNumbering = !PageNumbering;
  if (TSkSpeedButton* b = Button("num_page")) b->SetDown(PageNumbering);
  // The header is set before recording again, so the new pages carry the numbers or drop them.
  InstallHeader();
  Rerender();
  if (PageBox) PageBox->update();
  if (PageBox2) PageBox2->update();
}

// ---------------------------------------------------------------- printing

void TfrmPreviewForm::PrintDialog() {
  TPrintRange range;
  range.maxPage = 9999;
  range.fromPage = 1;
  // The dialog starts on all pages, 1 to the count, or 1 when there are none.
  range.toPage = std::max(1, PageCount());
  if (!RunPrintDialog(this, printer_, range)) return;
  bool abort = false;
  TPrnStatusForm status(this);
  status.StatusLabel()->setFont(font());
  // Without a chosen range the end is 9999, which takes every page.
  status.PrintPages(Viewer, printer_, range.fromPage, range.rangeChosen ? range.toPage : 9999, abort);
  SayWhereThePdfWent(abort);
}

void TfrmPreviewForm::SayNoPrinter() {
  NoPrinter = true;
  SetCaption(windowTitle() + QStringLiteral(" — принтер не найден, страницы сохраняются в файл PDF"));
}

void TfrmPreviewForm::SayWhereThePdfWent(bool aborted) {
  // Only a finished PDF print made while no printer was found reports the file.
  if (!NoPrinter || aborted || !IsPdf(printer_)) return;
  const QString file = printer_.outputFileName();
  if (!QFileInfo::exists(file)) return;  // the printing said why
  ShowMessage(T1251("Страницы сохранены в файл ") + FromQString(QDir::toNativeSeparators(file)));
}

void TfrmPreviewForm::PrintParity(bool even) {
  const std::vector<int> pages = PagesOfParity(PageCount(), even);
  // A document with no pages of that parity prints nothing, e.g. the even pages of a one-page
  // document.
  if (pages.empty()) return;
  TPrnStatusForm status(this);
  status.StatusLabel()->setFont(font());
  bool abort = false;
  if (IsPdf(printer_)) {
    // A PDF file is one document: the pages go into it in one run.
    status.PrintPageList(Viewer, printer_, pages, abort);
    SayWhereThePdfWent(abort);
    return;
  }
  // A printer gets one run per page, from n to n, stopping at the first cancel.
  for (int n : pages) {
    status.PrintPages(Viewer, printer_, n, n, abort);
    if (abort) break;
  }
}

void TfrmPreviewForm::GoToPageDialog() {
  const int count = std::max(1, PageCount());
  int page = 0;
  // An answer from PresentGoPageWindow is used when there is one, and an empty page in it means
  // cancel; otherwise the dialog asks, limited to the page count.
  if (const std::optional<RGoPageAnswer> asked = PresentGoPageWindow(CurrentPage + 1, count, this)) {
    if (!asked->Page) return;
    page = *asked->Page;
  } else {
    TGoPageForm dialog(this);
    dialog.PageNum->setMaximum(count);
    dialog.PageNum->setValue(CurrentPage + 1);
    if (dialog.exec() != QDialog::Accepted) return;
    page = dialog.PageNum->value();
  }
  // The answer is 1-based; ShowPage clamps anything past the end.
  ShowPage(page - 1);
  UpdateNavigation();
}

// ---------------------------------------------------------------- commands

void TfrmPreviewForm::HandleAction(const RHelpAction& action) {
  const TSkCommand parsed(action.Action);
  // Only the first command of the action is used.
  if (parsed.Count() == 0) return;
  const std::string n = parsed.Command(0).Name;
  auto press = [this](const char* command, bool down) {
    if (TSkSpeedButton* b = Button(command)) b->SetDown(down);
  };
  // Nothing to do here: the event filter already lays out on resizes.
  if (n == "resize_form") {
  } else if (n == "zoom") {
    LayoutTwice();
  } else if (n == "print") {
    if (MenuPrint) {
      // With MenuPrint the print button opens the menu just below itself, at the action's position
      // plus its height.
      if (menuDouble_) menuDouble_->popup(QPoint(action.X, action.Y + action.Height));
    } else {
      PrintDialog();
    }
  } else if (n == "print_select") {
    PrintDialog();
  } else if (n == "print_event" || n == "print_no_event") {
    PrintParity(n == "print_event");
  } else if (n == "orient_page") {
    ToggleOrientation();
  } else if (n == "first_page" || n == "prev_page" || n == "next_page" || n == "last_page") {
    // ShowPage clamps the target: previous from page 0 gives -1, shown as page 0.
    const int target = n == "first_page" ? 0
                       : n == "prev_page" ? CurrentPage - 1
                       : n == "next_page" ? CurrentPage + 1
                                          : PageCount() - 1;
    ShowPage(target);
    UpdateNavigation();
  } else if (n == "goto_page") {
    GoToPageDialog();
  } else if (n == "zoom_page" || n == "move_page") {
    const bool zoomMode = n == "zoom_page";
    // Zoom and drag exclude each other, and both end print-zoom mode.
    SetPageCursor(zoomMode ? crZoom : crHandOpened);
    press("zoom_page", zoomMode);
    press("move_page", !zoomMode);
    press("print_zoom", false);
    PrintZoomMode = false;
  } else if (n == "one_page" || n == "two_page") {
    // Item 2 keeps the current zoom, since items 0 and 1 would force one page back down. The first
    // layout runs with the old buttons; the last FormResize applies the new page mode.
    SetZoomIndex(2);
    LayoutTwice();
    press("fit_page", false);
    press("fit_width_page", false);
    press("one_page", n == "one_page");
    press("two_page", n == "two_page");
    FormResize();
  } else if (n == "fit_page" || n == "fit_width_page") {
    press("fit_page", n == "fit_page");
    press("fit_width_page", n == "fit_width_page");
    // Fitting shows one page, so two-page mode is released before the list's item is set.
    press("two_page", false);
    SetZoomIndex(n == "fit_page" ? 0 : 1);
    LayoutTwice();
  } else if (n == "print_zoom") {
    // Print-zoom mode also puts the zoom button down; clicks then change the printed size.
    PrintZoomMode = !PrintZoomMode;
    press("print_zoom", PrintZoomMode);
    press("zoom_page", true);
    SetPageCursor(crZoom);
  } else if (n == "num_page") {
    TogglePageNumbering();
  } else {
    // An unknown command is shown as its action text.
    ShowMessage(action.Action);
  }
}

// ---------------------------------------------------------------- clean-up

void TfrmPreviewForm::FormCloseQuery() {
  // Called from both closeEvent and the destructor; the flag makes the second call do nothing.
  if (cleanedUp_) return;
  cleanedUp_ = true;
  // The printer goes back to portrait for whatever prints next; the viewer keeps no pages.
  if (Recorder && Recorder->Orientation() == QPageLayout::Landscape)
    printer_.setPageOrientation(QPageLayout::Portrait);
  // Later prints of the viewer get no page numbers from this window.
  if (Viewer) Viewer->SetPrintHeader({});
  if (ScrollArea) {
    // Filters come off first, so resizes during teardown do not lay out.
    ScrollArea->removeEventFilter(this);
    ScrollArea->viewport()->removeEventFilter(this);
  }
  Recorder.reset();
  delete Sheet;  // the panels and page boxes with it
  // Pointers into the deleted sheet are nulled so later calls see no panels.
  Sheet = PagePanel = PagePanel2 = nullptr;
  PageBox = PageBox2 = nullptr;
  // Only the pointers are dropped; the controls are not deleted here.
  buttons_.clear();
  zoom_ = nullptr;
  menuDouble_ = nullptr;
  labelNumber_ = labelZoom_ = labelZoomPrint_ = nullptr;
}

}  // namespace vedar
