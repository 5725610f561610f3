/*
 * The widget wraps a THtmlViewer with its own scroll bars along the right and bottom edges. The
 * viewer's key, wheel, scroll and finished-layout signals all lead to SyncBars. SyncBars decides
 * which bars show, lays the parts out again and copies the viewer's ranges into the bars. Moving a
 * bar sets the viewer's position through valueChanged. Loads and position setters call SyncBars
 * themselves, so the bars follow every change made from code.
 */
#include "uHTMLEx.h"

#include <QKeyEvent>
#include <QResizeEvent>

#include "uOsPath.h"
#include "uRegistry.h"
#include "uUtils.h"

namespace vedar {

THtmlEx::THtmlEx(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  viewer_ = new THtmlViewer(this);
  viewer_->setFrameShape(QFrame::NoFrame);
  hbar_ = new QScrollBar(Qt::Horizontal, this);
  hbar_->setObjectName(QStringLiteral("htmlHorzBar"));
  vbar_ = new QScrollBar(Qt::Vertical, this);
  vbar_->setObjectName(QStringLiteral("htmlVertBar"));
  connect(viewer_, &THtmlViewer::DocumentKeyDown, this, &THtmlEx::HandleKey);
  connect(viewer_, &THtmlViewer::DocumentKeyUp, this, &THtmlEx::HandleKey);
  connect(viewer_, &THtmlViewer::DocumentWheel, this, [this](QWheelEvent*) { SyncBars(); });
  connect(viewer_, &THtmlViewer::ScrollChanged, this, &THtmlEx::SyncBars);
  connect(viewer_, &THtmlViewer::LayoutProgress, this, [this](int percent) {
    if (percent == 100) SyncBars();
  });
  connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
    // The viewer is set only when its position differs, so a bar that already matches changes
    // nothing.
    if (viewer_->HScrollPos() != v) viewer_->SetHScrollPos(v);
  });
  connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
    if (viewer_->VScrollPos() != v) viewer_->SetVScrollPos(v);
  });
  PlaceParts();
  SyncBars();
}

void THtmlEx::PlaceParts() {
  // Both bars take their thickness from the horizontal bar's hint. For example, at 400×300 with
  // both bars 17 thick, the viewer gets 383×283 and the bars sit at y = 283 and x = 383. Hidden
  // bars are placed too.
  const int thick = hbar_->sizeHint().height();
  const bool h = !hbar_->isHidden(), v = !vbar_->isHidden();
  const int w = width() - (v ? thick : 0), hh = height() - (h ? thick : 0);
  viewer_->setGeometry(0, 0, std::max(0, w), std::max(0, hh));
  hbar_->setGeometry(0, height() - thick, std::max(0, w), thick);
  vbar_->setGeometry(width() - thick, 0, thick, std::max(0, hh));
}

void THtmlEx::LoadFile(const std::string& name) {
  viewer_->LoadFromFile(name);
  SyncBars();
}

void THtmlEx::LoadText(const std::string& text) {
  viewer_->LoadFromString(text, ProgramDir());
  SyncBars();
}

void THtmlEx::LoadLines(const TStringList& lines) {
  viewer_->LoadStrings(lines);
  SyncBars();
}

int THtmlEx::HorzPosition() const { return viewer_->HScrollPos(); }

void THtmlEx::SetHorzPosition(int x) {
  viewer_->SetHScrollPos(x);
  SyncBars();
}

void THtmlEx::GoToPosition(int y) {
  viewer_->SetPosition(y);
  SyncBars();
}

void THtmlEx::SyncBars() {
  // syncing_ stops a nested call while the bars are being shown, hidden or placed.
  if (syncing_) return;
  syncing_ = true;
  // A bar that comes or goes changes the viewer's width, and so its layout and ranges: settle.
  for (int pass = 0; pass < 3; ++pass) {
    // Bars shown stay needed by the smaller view they leave even where the page would fit the
    // whole control; such a page takes none.
    const bool fits = viewer_->DocumentWidth() <= width() && viewer_->DocumentHeight() <= height();
    const bool wantH = HorzBarWanted && !fits && viewer_->HScrollMax() > 0;
    const bool wantV = VertBarWanted && !fits && viewer_->VScrollMax() > 0;
    // The loop stops once each bar's visibility matches what is wanted, and makes at most three
    // passes.
    if (hbar_->isHidden() != wantH && vbar_->isHidden() != wantV) break;
    hbar_->setVisible(wantH);
    vbar_->setVisible(wantV);
    PlaceParts();
  }
  syncing_ = false;
  auto take = [](QScrollBar* bar, int max, int page, int pos) {
    // The bar's signals are blocked, so copying the viewer's values does not feed back into the
    // viewer.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, max);
    bar->setPageStep(page);
    bar->setSingleStep(16);
    bar->setValue(pos);
  };
  take(hbar_, viewer_->HScrollMax(), viewer_->HPageStep(), viewer_->HScrollPos());
  take(vbar_, viewer_->VScrollMax(), viewer_->VPageStep(), viewer_->VScrollPos());
}

void THtmlEx::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceParts();
  SyncBars();
  update();
}

void THtmlEx::HandleKey(QKeyEvent* event) {
  // Only Alt+E with Shift and Ctrl up opens the editor. Any other key may have scrolled the page,
  // so the bars are synced.
  if (event->type() == QEvent::KeyPress && event->key() == Qt::Key_E &&
      (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::AltModifier) {
    EditDocument();
    return;
  }
  SyncBars();
}

void THtmlEx::EditDocument() {
  // Nothing happens when the program runs from a CD drive. A registered EditHtml program gets the
  // file name in quotes; otherwise the shell's "edit" verb is used on the file.
  if (ProgramDriveType() == kDriveCdRom) return;
  const std::string key = "\\Software\\Varnel\\Pelmora";
  if (RegValueExists(key, "EditHtml"))
    ShellOpen(RegReadString(key, "EditHtml"), "\"" + viewer_->CurrentFile() + "\"", "open");
  else
    ShellOpen(viewer_->CurrentFile(), "", "edit");
}

}  // namespace vedar
