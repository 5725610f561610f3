// The print preview: its layout, its commands, the mouse on the page and printing into PDF.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "Gopage.h"
#include "PreviewForm.h"
#include "PrintStatusForm.h"
#include "printSupport.h"
#include "skButton.h"
#include "uCursors.h"
#include "uHtmlPrint.h"
#include "uPrintEntry.h"

namespace vedar {
namespace {

using test::PdfPageCount;
using test::WhenModal;

// Builds a command record with only its text set; every other field stays as the default
// constructor leaves it, and callers that need a position set it themselves.
RHelpAction Action(const char* text) {
  RHelpAction a;
  a.Action = text;
  return a;
}

// Placeholders take the values in order, and width, precision and the minus flag act as in printf.
// For example, "%5.1f" with 2.25 pads "2.2" to five characters and "%-4d" with 7 pads "7" on the
// right. A bare "%f" gives two decimals. "%%" gives one percent sign.
TEST(PreviewHelpers, FormatPatternAndParity) {
  struct Case {
    const char* pattern;
    std::vector<double> values;
    const char* out;
  };
  const Case cases[] = {
      {"%d/%d", {3, 12}, "3/12"},
      {"Масштаб %.0f", {125.4}, "Масштаб 125"},
      {"%f", {1.5}, "1.50"},
      {"%5.1f|%-4d|", {2.25, 7}, "  2.2|7   |"},
      {"100%%", {}, "100%"},
      {"%d %d", {1}, "1 %d"},        // a placeholder beyond the values stays as written
      {"%s%x%", {5}, "5%x%"},         // %s takes a number; unknown and cut placeholders stay
      {"%999999999d", {1}, "%999999999d"},  // no width beyond reason reaches the formatting
  };
  // Each pattern goes in as cp1251 text, and the result comes back to UTF-8 for comparison; the
  // pattern is streamed so that a failing case names itself.
  for (const Case& c : cases)
    EXPECT_EQ(Cp1251ToUtf8(FormatPattern(T1251(c.pattern), c.values)), c.out) << c.pattern;
  // Page numbers count from 1 up to the count given: five pages give the even pages 2 and 4 and
  // the odd pages 1, 3 and 5, and a single page has no even page.
  EXPECT_EQ(PagesOfParity(5, true), (std::vector<int>{2, 4}));
  EXPECT_EQ(PagesOfParity(5, false), (std::vector<int>{1, 3, 5}));
  EXPECT_TRUE(PagesOfParity(1, true).empty());
}

// Opens a real preview over a document of whole pages and reaches its toolbar buttons and labels
// by the action and section names of kStructPrint.
class PreviewTest : public test::PrintTest {
 protected:
  void Open(int pages) {
    Pack({{"struct_print.txt", test::kStructPrint}});
    viewer_.resize(600, 400);
    viewer_.LoadFromString(Pages(pages), "");
    // abort starts true, so the assertion below shows that the constructor itself cleared it once
    // the first rendering finished.
    bool abort = true;
    form_ = std::make_unique<TfrmPreviewForm>(nullptr, abort, &viewer_, *printer_);
    ASSERT_FALSE(abort);
    form_->show();
    // Lets the shown window lay itself out before sizes and page counts are read.
    QApplication::processEvents();
    ASSERT_EQ(form_->PageCount(), pages);
  }
  // Finds the toolbar button by its action name, not its section name, and stops before clicking
  // if there is none.
  void Click(const char* command, Qt::MouseButton button = Qt::LeftButton) {
    TSkSpeedButton* b = form_->Button(command);
    ASSERT_NE(b, nullptr) << command;
    QTest::mouseClick(b, button);
  }
  // These helpers do not check for null, so they are used only with commands that kStructPrint
  // defines.
  bool Enabled(const char* command) { return form_->Button(command)->isEnabled(); }
  bool Down(const char* command) { return form_->Button(command)->Down(); }
  std::string Label(const char* name) {
    return Cp1251ToUtf8(qobject_cast<TSkLabel*>(form_->Engine()->GetControl(name))->Caption());
  }
  // The default point (20, 20) lies near the page's top-left corner, inside the page whatever the
  // zoom.
  void ClickPage(Qt::MouseButton button, QPoint at = QPoint(20, 20)) {
    QTest::mouseClick(form_->PageBox, button, Qt::NoModifier, at);
  }

  // viewer_ is declared before form_, so form_ is destroyed first; the form holds a pointer to
  // this viewer.
  THtmlViewer viewer_;
  std::unique_ptr<TfrmPreviewForm> form_;
};

TEST_F(PreviewTest, OnePageDocumentHasNoNavigation) {
  Open(1);
  for (const char* c : {"prev_page", "first_page", "next_page", "last_page", "goto_page"})
    EXPECT_FALSE(Enabled(c)) << c;
  EXPECT_EQ(Label("label_number"), "1/1");
  EXPECT_EQ(Label("label_zoom_print"), "Шрифт 100%");
  // The whole page fits the view at the start.
  EXPECT_EQ(form_->ZoomBox()->currentIndex(), 0);
  EXPECT_TRUE(Down("fit_page"));
  // The fitted page plus 20 pixels of margin still fits the visible height.
  EXPECT_LE(form_->PagePanel->height() + 20, form_->ScrollArea->viewport()->height());
}

TEST_F(PreviewTest, NavigationFollowsThePageShown) {
  Open(5);
  EXPECT_FALSE(Enabled("prev_page"));
  EXPECT_TRUE(Enabled("next_page"));
  EXPECT_TRUE(Enabled("goto_page"));
  Click("next_page");
  Click("next_page");
  // CurrentPage counts from 0 while the label counts from 1: after two clicks on next, 2 shows as
  // "3/5".
  EXPECT_EQ(form_->CurrentPage, 2);
  EXPECT_EQ(Label("label_number"), "3/5");
  Click("last_page");
  EXPECT_EQ(Label("label_number"), "5/5");
  EXPECT_FALSE(Enabled("next_page"));
  EXPECT_FALSE(Enabled("last_page"));
  Click("prev_page");
  EXPECT_EQ(form_->CurrentPage, 3);
  Click("first_page");
  EXPECT_EQ(form_->CurrentPage, 0);
  EXPECT_FALSE(Enabled("first_page"));
}

TEST_F(PreviewTest, TwoPagesAndFitPage) {
  Open(5);
  Click("two_page");
  EXPECT_TRUE(Down("two_page"));
  EXPECT_FALSE(Down("one_page"));
  EXPECT_TRUE(form_->PagePanel2->isVisible());
  EXPECT_EQ(form_->ZoomBox()->currentIndex(), 2);  // "Вручную"
  // The second page sits 20 pixels to the right of the first and has the same size.
  EXPECT_EQ(form_->PagePanel2->x(), form_->PagePanel->x() + form_->PagePanel->width() + 20);
  EXPECT_EQ(form_->PagePanel2->size(), form_->PagePanel->size());

  // Next page while the last two pages are shown: the last page moves to the left.
  form_->ShowPage(3);
  Click("next_page");
  EXPECT_EQ(form_->CurrentPage, 4);
  // In a five-page document, index 5 has no page, so the right-hand slot has nothing to draw.
  EXPECT_EQ(form_->Recorder->Page(form_->CurrentPage + 1), nullptr);  // the right page is empty
  EXPECT_FALSE(Enabled("next_page"));

  // "Страница целиком" goes back to one page.
  Click("fit_page");
  EXPECT_FALSE(Down("two_page"));
  EXPECT_TRUE(Down("one_page"));
  EXPECT_FALSE(form_->PagePanel2->isVisible());
  EXPECT_EQ(form_->ZoomBox()->currentIndex(), 0);

  // The same through the zoom list: choosing the whole page in two-page view.
  Click("two_page");
  // Index 1 of the zoom list fits the page's width; the checks below show it also leaves two-page
  // view.
  form_->ZoomBox()->setCurrentIndex(1);
  EXPECT_TRUE(Down("one_page"));
  EXPECT_FALSE(form_->PagePanel2->isVisible());
  EXPECT_TRUE(Down("fit_width_page"));
  // Fitting the width leaves about 20 pixels of margin, within two pixels of rounding.
  EXPECT_NEAR(form_->PagePanel->width(), form_->ScrollArea->viewport()->width() - 20, 2);
}

TEST_F(PreviewTest, ZoomListSizesThePage) {
  Open(2);
  const QSize paper = form_->Recorder->PaperSize();
  const int dpi = form_->Recorder->DpiX();
  struct Case {
    int index;
    double zoom;
    const char* label;
  };
  const Case cases[] = {{3, 0.25, "25%"}, {6, 1.0, "100%"}, {8, 1.5, "150%"}, {11, 4.0, "400%"}};
  for (const Case& c : cases) {
    form_->ZoomBox()->setCurrentIndex(c.index);
    EXPECT_DOUBLE_EQ(form_->Zoom, c.zoom) << c.index;
    // The page's width is the paper width in printer dots, turned into inches by the printer's dpi
    // and then into 96-dpi screen pixels. For example, 4800 dots at 600 dpi and zoom 1.0 give 96 ×
    // 4800 / 600 = 768 pixels, truncated to an int.
    EXPECT_EQ(form_->PagePanel->width(), static_cast<int>(96 * c.zoom * paper.width() / dpi)) << c.index;
    EXPECT_EQ(Label("label_zoom"), c.label);
    EXPECT_FALSE(Down("fit_page"));
  }
  // A page wider than the view is placed 10 pixels from the sheet's edge and can be scrolled to.
  EXPECT_EQ(form_->PagePanel->x(), 10);
  EXPECT_GT(form_->ScrollArea->horizontalScrollBar()->maximum(), 0);
}

TEST_F(PreviewTest, ZoomByClickAndMove) {
  Open(2);
  form_->ZoomBox()->setCurrentIndex(6);  // 100%
  ASSERT_DOUBLE_EQ(form_->Zoom, 1.0);
  EXPECT_TRUE(Down("zoom_page"));
  EXPECT_EQ(form_->PageBox->cursor().shape(), CursorForNumber(crZoom).shape());
  // At 100%, a left click multiplies the zoom by 1.25 and a right click divides it by 1.25.
  ClickPage(Qt::LeftButton, QPoint(100, 200));
  EXPECT_DOUBLE_EQ(form_->Zoom, 1.25);
  // Index 2 is the manual entry, not a preset, although a click zoom lands on a round 125%.
  EXPECT_EQ(form_->ZoomBox()->currentIndex(), 2);
  EXPECT_EQ(Label("label_zoom"), "125%");
  ClickPage(Qt::RightButton);
  EXPECT_DOUBLE_EQ(form_->Zoom, 1.0);

  // The hand: dragging moves the view with the page.
  Click("move_page");
  EXPECT_TRUE(Down("move_page"));
  EXPECT_FALSE(Down("zoom_page"));
  QScrollBar* v = form_->ScrollArea->verticalScrollBar();
  v->setValue(300);
  QTest::mousePress(form_->PageBox, Qt::LeftButton, Qt::NoModifier, QPoint(100, 400));
  // The move is sent by hand so that the event carries the held left button. Moving the pointer up
  // by 50 pixels scrolls the view down by 50, from 300 to 350.
  QMouseEvent move(QEvent::MouseMove, QPointF(100, 350), form_->PageBox->mapToGlobal(QPointF(100, 350)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form_->PageBox, &move);
  QTest::mouseRelease(form_->PageBox, Qt::LeftButton, Qt::NoModifier, QPoint(100, 350));
  EXPECT_EQ(v->value(), 350);
  EXPECT_FALSE(form_->Dragging);
}

TEST_F(PreviewTest, PrintScaleStopsAtItsLimits) {
  Open(2);
  Click("print_zoom");
  EXPECT_TRUE(Down("print_zoom"));
  EXPECT_TRUE(form_->PrintZoomMode);
  // The limit is checked before each step, so the scale can pass it once: 51.2 is still at least
  // 50, so one more click reaches 40.96, shown as 41%. Only four of the eight clicks take effect.
  for (int i = 0; i < 8; ++i) ClickPage(Qt::RightButton);
  // 100, 80, 64, 51.2, then 41 — below 50 right clicks change nothing more.
  EXPECT_EQ(Label("label_zoom_print"), "Шрифт 41%");
  // The print scale follows the shown percentage: four divisions by 1.25.
  EXPECT_NEAR(viewer_.PrintScale(), 1 / (1.25 * 1.25 * 1.25 * 1.25), 1e-9);  // the print shrinks
  for (int i = 0; i < 8; ++i) ClickPage(Qt::LeftButton);
  // Up again: 51, 64, 80, 100, 125, 156 — above 150 left clicks stop.
  EXPECT_EQ(Label("label_zoom_print"), "Шрифт 156%");
  // Larger print takes more pages; the pages were recorded again.
  EXPECT_GT(form_->PageCount(), 2);
  // Recording the pages again returns the view to the first page.
  EXPECT_EQ(Label("label_number"), "1/" + std::to_string(form_->PageCount()));
}

TEST_F(PreviewTest, OrientationAndItsCleanUp) {
  Open(3);
  Click("orient_page");
  EXPECT_TRUE(Down("orient_page"));
  EXPECT_EQ(form_->Recorder->Orientation(), QPageLayout::Landscape);
  EXPECT_GT(form_->Recorder->PaperSize().width(), form_->Recorder->PaperSize().height());
  EXPECT_GT(form_->PagePanel->width(), form_->PagePanel->height());
  // Closing the preview must restore portrait on the program's printer and release the recorder,
  // so that the rotation does not outlive the window.
  form_->close();
  EXPECT_EQ(printer_->pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_EQ(form_->Recorder, nullptr);
}

TEST_F(PreviewTest, PageNumbersAreDrawnOnEveryPage) {
  Open(2);
  // A copy is kept because the page is recorded again when the numbering changes.
  const QPicture before = *form_->Recorder->Page(1);
  Click("num_page");
  EXPECT_TRUE(Down("num_page"));
  EXPECT_TRUE(form_->PageNumbering);
  // QPicture::size is the byte size of the recorded drawing, so drawn numbers make it larger, and
  // turning them off returns it to the same size.
  EXPECT_GT(form_->Recorder->Page(1)->size(), before.size());
  Click("num_page");
  EXPECT_FALSE(Down("num_page"));
  EXPECT_EQ(form_->Recorder->Page(1)->size(), before.size());
}

TEST_F(PreviewTest, GoToPageByTheKeyboard) {
  Open(5);
  // The watcher has to be started before the click, because the click blocks in the dialog's own
  // event loop, and the zero-interval timer fires inside that loop.
  WhenModal<TGoPageForm>([](TGoPageForm* d) {
    EXPECT_EQ(d->PageNum->maximum(), 5);
    EXPECT_EQ(d->PageNum->value(), 1);
    d->PageNum->selectAll();
    QTest::keyClick(d->PageNum, Qt::Key_4);
    QTest::keyClick(d->PageNum, Qt::Key_Return);
  });
  Click("goto_page");
  // Typing 4 over the selected 1 chooses page 4, which is index 3.
  EXPECT_EQ(form_->CurrentPage, 3);
  EXPECT_EQ(Label("label_number"), "4/5");
  // Escape leaves the page where it is.
  WhenModal<TGoPageForm>([](TGoPageForm* d) { QTest::keyClick(d, Qt::Key_Escape); });
  Click("goto_page");
  EXPECT_EQ(form_->CurrentPage, 3);
}

// The course's question window, as the demo course lays it out.
const char* kStructMessage =
    "[message]\ntype=form\nwidth=400\nheight=170\ndialog=1\nesc_close=1\n"
    "[panel_frame]\ntype=panel\nalign=client\n"
    "[label_messge]\ntype=label\nmaster=panel_frame\nleft=24\ntop=24\nwidth=350\nheight=70\nword_wrap=1\n"
    "font=*11*#1F3A68\n"
    "[but_ok]\ntype=button\nmaster=panel_frame\nanchor=* * 20 16\nwidth=110\nheight=32\naction=form_close*1\n"
    "[but_yes]\ntype=button\nmaster=panel_frame\nanchor=* * 140 16\nwidth=110\nheight=32\naction=form_close*6\n"
    "[but_no]\ntype=button\nmaster=panel_frame\nanchor=* * 20 16\nwidth=110\nheight=32\naction=form_close*7\n"
    "[keys]\ntype=hot_key\nk1=Enter*form_close*1\n";

TEST_F(PreviewTest, GoToPageInTheCoursesQuestionWindow) {
  Open(5);
  // Packing again replaces the archive, so goto_page now finds the course's message window and
  // asks there.
  Pack({{"struct_print.txt", test::kStructPrint}, {"struct_message.txt", kStructMessage}});
  struct Case {
    const char* how;
    int page;  // 0-based, after
  };
  // From page 1 each time but the last, which starts from the page the one before chose.
  const Case cases[] = {{"type 4, Enter", 3}, {"type 2, Ok", 1},     {"type 5, Tab, Enter on Ok", 4},
                        {"type 3, Escape", 4}, {"type 3, Отмена", 4}, {"type 3, close", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string how = c.how;
    const int before = form_->CurrentPage;
    // The lambda captures locals by reference; this is sound because it runs inside the modal loop
    // while Click is still on the stack.
    WhenModal<TfrmFORM>([&](TfrmFORM* f) {
      // Lets the window finish its layout and focus before positions and focus are checked.
      QCoreApplication::processEvents();
      auto* label = f->findChild<TSkLabel*>("label_messge");
      auto* number = f->findChild<QSpinBox*>();
      auto* yes = f->findChild<TSkButton*>("but_yes");
      auto* no = f->findChild<TSkButton*>("but_no");
      ASSERT_TRUE(label && number && yes && no);
      EXPECT_EQ(label->text(), QStringLiteral("Перейти на страницу"));
      EXPECT_EQ(yes->Caption(), "Ok");
      EXPECT_EQ(Cp1251ToUtf8(no->Caption()), "Отмена");
      EXPECT_FALSE(f->findChild<QWidget*>("but_ok")->isVisible());
      EXPECT_TRUE(yes->isVisible() && no->isVisible());
      // The number stands under the label's text, beside it in its master, above the buttons.
      EXPECT_EQ(number->parentWidget(), label->parentWidget());
      EXPECT_EQ(number->x(), label->x());
      EXPECT_GE(number->y(), label->y() + label->fontMetrics().height());
      EXPECT_LT(number->geometry().bottom(), yes->y());
      EXPECT_EQ(number->minimum(), 1);
      EXPECT_EQ(number->maximum(), 5);
      EXPECT_EQ(number->value(), before + 1);
      EXPECT_EQ(f->focusWidget(), number);
      EXPECT_EQ(number->findChild<QLineEdit*>()->selectedText(), QString::number(before + 1));
      // Character 5 of "type N, ..." is the digit N; typing it replaces the selected current
      // number.
      QTest::keyClick(number, static_cast<Qt::Key>(Qt::Key_0 + (how[5] - '0')));
      if (how.find("Tab") != std::string::npos) {
        QTest::keyClick(number, Qt::Key_Tab);
        EXPECT_EQ(f->focusWidget(), yes);
      }
      // Enter presses whichever widget holds focus: the spin box, or Ok after Tab. So "type 5,
      // Tab, Enter on Ok" leads to index 4.
      if (how.find("Enter") != std::string::npos) QTest::keyClick(f->focusWidget(), Qt::Key_Return);
      else if (how.find("Escape") != std::string::npos) QTest::keyClick(number, Qt::Key_Escape);
      else if (how.find("close") != std::string::npos) f->close();
      else QTest::mouseClick(how.find("Ok") != std::string::npos ? yes : no, Qt::LeftButton);
    });
    Click("goto_page");
    EXPECT_EQ(form_->CurrentPage, c.page);
  }
  EXPECT_EQ(Label("label_number"), "5/5");
  // A window for messages only leaves the question to the plain dialog.
  Pack({{"struct_print.txt", test::kStructPrint},
        {"struct_message.txt", "[m]\ntype=form\n[label_messge]\ntype=label\n[but_ok]\ntype=button\n"}});
  // Without but_yes and but_no, the course window cannot ask, so the plain TGoPageForm dialog
  // opens instead.
  WhenModal<TGoPageForm>([](TGoPageForm* d) { QTest::keyClick(d, Qt::Key_Escape); });
  Click("goto_page");
  EXPECT_EQ(form_->CurrentPage, 4);
  // PresentGoPageWindow returns no value when the course window cannot hold the question, which
  // lets the caller fall back.
  EXPECT_FALSE(PresentGoPageWindow(1, 5).has_value());
}

TEST_F(PreviewTest, EvenOddAndRangesIntoPdf) {
  Open(5);
  struct Case {
    const char* command;
    bool range;
    int from, to;
    int pages;
  };
  // The document has five pages. Even pages are 2 and 4, and odd pages are 1, 3 and 5. The range
  // 2–4 gives three pages, no range gives all five, and 5–9 is cut to the one page that exists.
  const Case cases[] = {{"print_event", false, 0, 0, 2},
                        {"print_no_event", false, 0, 0, 3},
                        {"print_select", true, 2, 4, 3},
                        {"print_select", false, 0, 0, 5},
                        {"print", true, 5, 9, 1}};
  for (const Case& c : cases) {
    // The old file is removed so that a PDF from the previous case cannot satisfy the count.
    QFile::remove(Pdf());
    // The dialog sees 9999 as the largest page and the document's page count as the end. The hook
    // saved here is restored after each case.
    const PrintDialogHook saved = SetPrintDialogHook([&](QPrinter& printer, TPrintRange& r) {
      printer.setOutputFileName(Pdf());  // the person's choice of file
      EXPECT_EQ(r.maxPage, 9999);
      EXPECT_EQ(r.toPage, 5);
      r.rangeChosen = c.range;
      if (c.range) r.fromPage = c.from, r.toPage = c.to;
      return true;
    });
    form_->HandleAction(Action(c.command));
    SetPrintDialogHook(saved);
    EXPECT_EQ(PdfPageCount(Pdf()), c.pages) << c.command << " " << c.from;
  }
}

TEST_F(PreviewTest, MenuPrintOpensThePrintMenu) {
  Open(2);
  form_->MenuPrint = true;
  auto* menu = qobject_cast<QMenu*>(form_->Engine()->GetControl("menu_double"));
  ASSERT_NE(menu, nullptr);
  RHelpAction print = Action("print");
  print.Height = 20;
  print.X = 100;
  print.Y = 50;
  form_->HandleAction(print);
  EXPECT_TRUE(menu->isVisible());
  // The menu opens under the button: its top is Y plus Height, so 50 + 20 = 70.
  EXPECT_EQ(menu->pos(), QPoint(100, 70));
  menu->close();
  // A command the window does not know shows its text.
  form_->HandleAction(Action("strange*1"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"strange*1"});
}

TEST_F(PreviewTest, CancellingTheFirstRenderingOpensNothing) {
  Pack({{"struct_print.txt", test::kStructPrint}});
  viewer_.LoadFromString(Pages(5), "");
  // The status window opens while the constructor renders, so the cancel click lands during
  // construction.
  WhenModal<TPrnStatusForm>([](TPrnStatusForm* s) { s->findChild<QPushButton*>("cancel")->click(); });
  // abort starts false here, so the check below shows that cancelling set it.
  bool abort = false;
  TfrmPreviewForm form(nullptr, abort, &viewer_, *printer_);
  EXPECT_TRUE(abort);
  // After a cancelled rendering, the close query leaves no recorder behind.
  form.FormCloseQuery();
  EXPECT_EQ(form.Recorder, nullptr);
}

}  // namespace
}  // namespace vedar
