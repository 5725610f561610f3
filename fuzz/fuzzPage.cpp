// Arbitrary bytes as an HTML page (1251 unless the page declares UTF-8, as course pages are): the
// HTML control loads it from the textbook's folder of the demo course, lays it out at a fixed
// width (odd-sized pages in small pieces), scrolls, narrows the window, jumps to an anchor, selects
// all, creates its form controls, reads every control's value, paints what is in view and cuts
// the page into printed pages.
#include <QPageLayout>
#include <QPageSize>
#include <cstdint>

#include "fuzzSupport.h"
#include "skHTML.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vedar::fuzz::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One control for the whole run, as a window keeps its control from page to page.
  static vedar::TSkHtml* html = [] {
    auto* h = new vedar::TSkHtml;
    h->resize(800, 600);
    h->show();
    return h;
  }();
  vedar::THtmlViewer* viewer = html->Viewer();
  // Odd-sized pages are cut into small pieces, so that a page of a few KB is long enough to be
  // laid out piece by piece and to let go of the pieces far from the view.
  viewer->SetPieceBytes(size % 2 ? 256 : 0);
  viewer->LoadFromBuffer(reinterpret_cast<const char*>(data), size, vedar::ProgramDir() + "book\\");
  html->SyncBars();
  // Where a reader goes: halfway down, a narrower window, an anchor, all the text.
  viewer->SetVScrollPos(viewer->VScrollMax() / 2);
  html->resize(size % 3 ? 800 : 500, 600);
  (void)viewer->JumpToAnchor("a");
  for (int turns = 0; viewer->LayoutPending() && turns < 64; ++turns) vedar::fuzz::Settle();
  viewer->SelectAll();
  (void)viewer->SelectedText();
  for (vedar::THtmlFormControl* c : viewer->FormControls()) {
    (void)c->Checked();
    (void)c->Text();
    (void)c->ItemIndex();
    for (int k = 0; k < static_cast<int>(c->Options.size()); ++k) (void)c->Selected(k);
  }
  (void)viewer->DocumentTitle();
  viewer->viewport()->repaint();
  // Cut into printed pages as the program prints: A4 with 10 mm margins.
  static const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                              QPageLayout::Millimeter);
  (void)viewer->PrintPageCount(a4, 300);
  html->resize(800, 600);
  vedar::fuzz::Settle();
  return 0;
}
