// Long pages laid out in pieces look exactly as when laid out whole.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <functional>
#include <memory>

#include "testSupport.h"
#include "uHtmlPieces.h"
#include "uHtmlViewer.h"

namespace vedar {
namespace {

// Questions whose answers stand in the body as inline content, with a picture floating by some.
std::string InlineQuestions(int count) {
  std::string s;
  for (int q = 0; q < count; ++q) {
    const std::string n = std::to_string(q);
    s += "<p>" + n + ". Question</p>" + (q % 7 == 3 ? "<img align=right width=40 height=120>" : "");
    for (int k = 0; k < 4; ++k)
      s += "<input type=radio name=q" + n + ">answer " + std::to_string(k) + (k < 3 || q % 2 ? "<br>\n" : "\n");
  }
  return s;
}

std::string Questions(int count, const std::string& extra = {}) {
  std::string s;
  for (int q = 0; q < count; ++q) {
    const std::string n = std::to_string(q);
    s += "<div class=q><p>Question " + n + extra + "</p><table class=opt>";
    for (int k = 0; k < 3; ++k)
      s += "<tr><td><input type=radio name=q" + n + "></td><td>answer " + std::to_string(k) + "</td></tr>";
    s += "</table></div>\n<p>between " + n + "</p>\n";
  }
  return s;
}

const char* kHead =
    "<html><head><title>T</title><style>body{background:#eef} .q{border:1px solid #888;margin:10px 0;"
    "padding:4px} .page{padding:6px 20px 30px 20px;border-top:3px solid #f00;border-bottom:3px solid #0f0}"
    "</style></head>";

class HtmlPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer_.resize(700, 500);
    viewer_.show();
  }
  QImage Draw(const std::string& page, size_t pieceBytes) {
    viewer_.SetPieceBytes(pieceBytes);
    viewer_.LoadFromString(page, "");
    return viewer_.RenderToImage(700);
  }
  THtmlViewer viewer_;
};

TEST_F(HtmlPiecesTest, PiecesDrawAsTheWholePage) {
  const struct {
    const char* name;
    std::string page;
  } cases[] = {
      {"blocks in the body", std::string(kHead) + "<body><h1>Title</h1>" + Questions(120) + "</body></html>"},
      {"blocks in a padded, framed wrapper",
       std::string(kHead) + "<body><div class=top>head</div><div class=page>" + Questions(120) +
           "<p>end</p></div><p>after</p></body></html>"},
      {"nested wrappers", std::string(kHead) + "<body><center><form>" + Questions(120) + "</form></center></body></html>"},
      {"floats", std::string(kHead) + "<body>" + Questions(60, "<img align=left width=30 height=90>") + "</body></html>"},
      {"inline answers and floats", std::string(kHead) + "<body>" + InlineQuestions(150) + "</body></html>"},
      {"inline text between blocks", std::string(kHead) + "<body>" + Questions(100) + "loose text<br>" +
                                         Questions(20) + "</body></html>"},
      // Legacy pages often leave the body's tag out, or the head's and the html's too.
      {"no body tag", std::string(kHead) + "<center><form>" + Questions(120) + "</form></center></html>"},
      {"no tags around the content", "<title>T</title>" + Questions(120)},
      // Every piece is laid out in the page's mode.
      {"standards mode", "<!DOCTYPE html>" + std::string(kHead) + "<body><h1>Title</h1>" + Questions(120) + "</body></html>"},
      {"limited quirks mode",
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">" +
           std::string(kHead) + "<body><center><form>" + Questions(120) + "</form></center></body></html>"},
  };
  for (const auto& c : cases) {
    const QImage whole = Draw(c.page, 0);
    viewer_.SetPieceBytes(1024);
    viewer_.LoadFromString(c.page, "");
    EXPECT_TRUE(viewer_.LayoutPending()) << c.name;  // cut, and the rest not laid out yet
    const QImage pieces = Draw(c.page, 1024);
    EXPECT_EQ(whole.size(), pieces.size()) << c.name;
    int firstDiff = -1;
    for (int y = 0; y < std::min(whole.height(), pieces.height()) && firstDiff < 0; ++y)
      if (std::memcmp(whole.constScanLine(y), pieces.constScanLine(y), static_cast<size_t>(whole.bytesPerLine())) != 0)
        firstDiff = y;
    EXPECT_EQ(firstDiff, -1) << c.name;
    EXPECT_EQ(viewer_.DocumentTitle(), "T") << c.name;
  }
}

TEST_F(HtmlPiecesTest, TheRestIsLaidOutWhileTheEventLoopIdles) {
  const std::string page = std::string(kHead) + "<body>" + Questions(400) + "<a name=last></a><p>end</p></body></html>";
  viewer_.SetPieceBytes(0);
  viewer_.LoadFromString(page, "");
  const int height = viewer_.DocumentHeight();
  std::vector<int> where;
  for (THtmlFormControl* c : viewer_.FormControls()) where.push_back(c->Widget->y());

  viewer_.SetPieceBytes(2048);
  viewer_.LoadFromString(page, "");
  // Every control is there at once, also those of pieces not laid out yet.
  ASSERT_TRUE(viewer_.LayoutPending());
  const std::vector<THtmlFormControl*> controls = viewer_.FormControls();
  ASSERT_EQ(controls.size(), 1200u);
  EXPECT_LT(viewer_.DocumentHeight(), height);
  // Circles far down have no widget yet; their state is kept, one of a name checked at a time.
  ASSERT_EQ(controls.back()->Widget, nullptr);
  controls[1198]->SetChecked(true);
  controls.back()->SetChecked(true);
  EXPECT_FALSE(controls[1198]->Checked());
  QElapsedTimer clock;
  clock.start();
  while (viewer_.LayoutPending() && clock.elapsed() < 60000) QCoreApplication::processEvents();
  EXPECT_EQ(viewer_.DocumentHeight(), height);
  ASSERT_EQ(viewer_.FormControls().size(), where.size());
  // Only the widgets of the pieces on the screen and near it show, where the whole page has them.
  size_t shown = 0;
  for (size_t i = 0; i < where.size(); ++i)
    if (QWidget* w = viewer_.FormControls()[i]->Widget; w && w->isVisible()) {
      ++shown;
      ASSERT_EQ(w->y(), where[i]) << i;
    }
  EXPECT_GT(shown, 3u);
  EXPECT_LT(shown, where.size() / 4);
  viewer_.SetVScrollPos(viewer_.VScrollMax());
  QWidget* last = viewer_.FormControls().back()->Widget;
  EXPECT_TRUE(last->isVisible());
  EXPECT_EQ(last->y(), where.back() - viewer_.VScrollPos());
  EXPECT_TRUE(viewer_.FormControls().back()->Checked());

  // An anchor in the last piece is found before the pieces are all laid out.
  viewer_.LoadFromString(page, "");
  ASSERT_TRUE(viewer_.JumpToAnchor("last"));
  EXPECT_FALSE(viewer_.LayoutPending());
  EXPECT_EQ(viewer_.VScrollPos(), viewer_.VScrollMax());
}

TEST_F(HtmlPiecesTest, TabReachesEveryQuestionAcrossThePieces) {
  const std::string page = std::string(kHead) + "<body>" + Questions(300) + "</body></html>";
  viewer_.SetPieceBytes(2048);
  viewer_.LoadFromString(page, "");
  ASSERT_TRUE(viewer_.LayoutPending());
  const std::vector<THtmlFormControl*> c = viewer_.FormControls();
  QApplication::setActiveWindow(&viewer_);
  c[0]->Widget->setFocus();
  // A group of radios is one stop: the question's first circle.
  for (size_t q = 1; q < 300; ++q) {
    QTest::keyClick(c[(q - 1) * 3]->Widget, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), c[q * 3]->Widget.data()) << q;
  }
  QWidget* w = c[299 * 3]->Widget;
  EXPECT_TRUE(w->isVisible());
  EXPECT_GE(w->y(), 0);
  EXPECT_LE(w->y() + w->height(), viewer_.viewport()->height());
  QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), c[298 * 3]->Widget.data());
}

TEST_F(HtmlPiecesTest, TabReachesEveryLinkAcrossThePiecesAndEnterFollowsIt) {
  std::string page = std::string(kHead) + "<body>";
  for (int i = 0; i < 300; ++i) {
    const std::string n = std::to_string(i);
    page += "<p>Text " + n + " <a href='p" + n + ".htm'>link " + n + "</a>" + (i % 50 == 7 ? " <input name=t" + n + ">" : "") + "</p>\n";
  }
  page += "</body></html>";
  viewer_.SetPieceBytes(2048);
  viewer_.LoadFromString(page, "");
  ASSERT_TRUE(viewer_.LayoutPending());
  QApplication::setActiveWindow(&viewer_);
  std::string followed;
  QObject::connect(&viewer_, &THtmlViewer::LinkClicked, [&](const std::string& url, bool* handled) {
    followed = url;
    *handled = true;
  });
  viewer_.setFocus();
  const std::vector<THtmlFormControl*> c = viewer_.FormControls();
  size_t control = 0;
  for (int i = 0; i < 300; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    followed.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(followed, "p" + std::to_string(i) + ".htm");
    if (i % 50 == 7) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), c[control++]->Widget.data()) << i;
    }
  }
  EXPECT_EQ(control, c.size());
  // The last link is in view, and the pieces far from it were let go.
  EXPECT_GT(viewer_.VScrollPos(), viewer_.VScrollMax() / 2);
  EXPECT_LT(viewer_.HeldPieces(), 12u);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(followed, "p298.htm");
}

void WaitForLayout(THtmlViewer& viewer) {
  QElapsedTimer clock;
  clock.start();
  while (viewer.LayoutPending() && clock.elapsed() < 60000) QCoreApplication::processEvents();
}

std::vector<QRect> Boxes(THtmlViewer& viewer) {
  std::vector<QRect> out;
  for (THtmlFormControl* c : viewer.FormControls()) out.push_back(c->Widget ? c->Widget->geometry() : QRect());
  return out;
}

// A long page keeps the documents of the pieces near the view only; whatever was let go comes
// back as it was: the picture, the answers, the text, the printed pages.
TEST_F(HtmlPiecesTest, FarPiecesLetGoTheirDocumentsAndComeBackAsTheyWere) {
  const std::string page =
      std::string(kHead) + "<body>" + Questions(400) + "<a name=last></a><p>end</p></body></html>";
  viewer_.SetPieceBytes(0);
  viewer_.LoadFromString(page, "");
  const std::string text = (viewer_.SelectAll(), viewer_.SelectedText());
  const int height = viewer_.DocumentHeight();
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QDir::temp().filePath("vedar-pieces.pdf"));
  const int pages = viewer_.PrintPageCount(*printer);

  viewer_.SetPieceBytes(2048);
  viewer_.LoadFromString(page, "");
  viewer_.FormControls()[4]->SetChecked(true);
  QApplication::setActiveWindow(&viewer_);
  viewer_.setFocus();  // the page has the focus throughout: its ring is in every picture
  const QImage top = viewer_.grab().toImage();
  const std::vector<QRect> boxes = Boxes(viewer_);
  WaitForLayout(viewer_);
  EXPECT_EQ(viewer_.DocumentHeight(), height);
  EXPECT_LT(viewer_.HeldPieces(), 8u);

  ASSERT_TRUE(viewer_.JumpToAnchor("last"));
  EXPECT_EQ(viewer_.VScrollPos(), viewer_.VScrollMax());
  EXPECT_TRUE(viewer_.FormControls().back()->Widget->isVisible());
  EXPECT_LT(viewer_.HeldPieces(), 8u);
  viewer_.SetVScrollPos(0);
  EXPECT_EQ(viewer_.grab().toImage(), top);
  EXPECT_EQ(Boxes(viewer_)[4], boxes[4]);
  EXPECT_TRUE(viewer_.FormControls()[4]->Checked());
  viewer_.SelectAll();
  EXPECT_EQ(viewer_.SelectedText(), text);
  EXPECT_EQ(viewer_.PrintPageCount(*printer), pages);
  EXPECT_LT(viewer_.HeldPieces(), 8u);
  viewer_.SetNoSelect(true);  // the selection goes
  EXPECT_EQ(viewer_.grab().toImage(), top);
}

// After a resize the pieces near the view are laid out at once, the others while the event loop
// idles; the view keeps to its text meanwhile, and the end result is the whole page's at that width.
TEST_F(HtmlPiecesTest, AResizeLaysOutTheFarPiecesAgain) {
  const std::string page = std::string(kHead) + "<body>" + InlineQuestions(500) + "</body></html>";
  viewer_.SetPieceBytes(0);
  viewer_.LoadFromString(page, "");
  viewer_.resize(420, 500);
  const int height = viewer_.DocumentHeight();
  const std::vector<QRect> boxes = Boxes(viewer_);
  viewer_.resize(700, 500);

  viewer_.SetPieceBytes(2048);
  viewer_.LoadFromString(page, "");
  WaitForLayout(viewer_);
  viewer_.SetVScrollPos(viewer_.VScrollMax() / 2);
  QWidget* focused = nullptr;
  for (THtmlFormControl* c : viewer_.FormControls())
    if (c->Widget && c->Widget->isVisible()) {
      focused = c->Widget;
      break;
    }
  ASSERT_NE(focused, nullptr);
  QApplication::setActiveWindow(&viewer_);
  focused->setFocus();
  viewer_.resize(420, 500);
  ASSERT_TRUE(viewer_.LayoutPending());
  EXPECT_EQ(viewer_.HScrollMax(), 0);  // the pieces still 700 wide do not count
  EXPECT_TRUE(focused->isVisible());
  EXPECT_TRUE(focused->hasFocus());
  WaitForLayout(viewer_);
  EXPECT_EQ(viewer_.DocumentHeight(), height);
  EXPECT_TRUE(focused->hasFocus());
  viewer_.SetVScrollPos(0);
  const std::vector<QRect> now = Boxes(viewer_);
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(now[i], boxes[i]) << i;
}

// Broken markup: unclosed and stray tags, wrappers closed early, comments and scripts that
// swallow the rest, controls everywhere.
std::vector<std::string> BrokenPages(int count) {
  const char* bits[] = {
      "<p>text", "</p>", "<div>", "</div>", "<div class=q>", "<table><tr><td>", "</td></tr></table>", "</table>",
      "<center>", "</center>", "<form>", "</form>", "<input type=radio name=r>", "<input type=checkbox>",
      "<input type=text value=x>", "<select><option>a<option>b</select>", "<textarea>t</textarea>",
      "<img align=left width=20 height=40>", "<br>", "<br clear=all>", "<!-- c -->", "<!--", "-->",
      "<script>var x = '<p>';</script>", "<font size=5>", "</font>", "<ul><li>i", "</body>", "<body bgcolor=red>",
      "<b>bold", "&nbsp;", "<h2>h</h2>", "<hr>", "<pre>p\n</pre>", "<input type=hidden value=h>", "<a name=n>",
  };
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFFF; };
  std::vector<std::string> pages;
  for (int round = 0; round < count; ++round) {
    std::string page = round % 3 ? std::string(kHead) + "<body><div class=page>" : "<html><body>";
    while (page.size() < 24000) page += bits[next() % (sizeof bits / sizeof *bits)];
    pages.push_back(std::move(page));
  }
  return pages;
}

// Broken markup cut into pieces: nothing may crash, and every control stays listed and reachable.
TEST_F(HtmlPiecesTest, BrokenPagesAreCutSafely) {
  const std::vector<std::string> pages = BrokenPages(12);
  for (int round = 0; round < 12; ++round) {
    const std::string& page = pages[static_cast<size_t>(round)];
    viewer_.SetPieceBytes(1024);
    viewer_.LoadFromString(page, "");
    const size_t count = viewer_.FormControls().size();
    for (THtmlFormControl* c : viewer_.FormControls()) c->SetChecked(true);
    viewer_.SetVScrollPos(viewer_.VScrollMax() / 2);
    QCoreApplication::processEvents();
    viewer_.JumpToAnchor("n");
    EXPECT_FALSE(viewer_.LayoutPending()) << round;
    EXPECT_EQ(viewer_.FormControls().size(), count) << round;
    const QImage whole = viewer_.RenderToImage(700);
    EXPECT_FALSE(whole.isNull()) << round;
  }
}

// A control as the check reads it.
std::string Signature(const THtmlFormControl& c) {
  std::string s = std::to_string(static_cast<int>(c.Kind));
  for (const auto& [name, value] : c.Attributes) s += " " + name + "=" + value;
  for (const auto& [value, text] : c.Options) s += " [" + value + "|" + text + "]";
  return s + " text=" + c.Text() + (c.Checked() ? " checked" : "");
}

std::vector<std::string> Signatures(THtmlViewer& viewer) {
  std::vector<std::string> out;
  for (const THtmlFormControl* c : viewer.FormControls()) out.push_back(Signature(*c));
  return out;
}

std::string Repeat(int count, const std::function<std::string(const std::string&)>& bit) {
  std::string s;
  for (int i = 0; i < count; ++i) s += bit(std::to_string(i));
  return s;
}

// Markup that a reading of one stretch might take otherwise than the reading of the whole page:
// read a stretch at a time, a page gives the same controls in the same order, and where its
// pieces can be cut exactly (not after a formatting element or form left open) the same picture.
TEST_F(HtmlPiecesTest, AStretchIsReadAsTheWholePageReadsIt) {
  const std::string body = std::string(kHead) + "<body>";
  const struct {
    const char* name;
    std::string page;
    bool drawn;
  } cases[] = {
      {"paragraphs never closed", body + Repeat(200, [](const std::string& n) {
         return "<p>Question " + n + " <input type=radio name=q" + n + " value=a>a <input type=radio name=q" + n + ">b\n";
       }), true},
      {"stray text and fields a table moves before it", body + Repeat(150, [](const std::string& n) {
         return "<p>Question " + n + "</p><table>stray " + n + " <input name=t" + n + "><tr><td><input type=radio name=r" + n +
                ">cell</td></tr></table>\n";
       }), true},
      {"a list, a text area, a comment and a script longer than a reading",
       body + Questions(30) + "<p><select name=long>" + Repeat(300, [](const std::string& n) { return "<option value=v" + n + ">option " + n; }) +
           "</select><textarea name=area>" + std::string(3000, 'x') + "</textarea></p><!-- " + std::string(3000, 'c') +
           " --><script>var s = '<p><input name=no>';</script>" + Questions(30), true},
      {"the wrapper holds the first half only", body + "<div class=page>" + Questions(60) + "</div>" + InlineQuestions(80), true},
      {"radios of one name across the page, the last checked", body + Repeat(300, [](const std::string& n) {
         return "<p>" + n + " <input type=radio name=all value=" + n + (n == "299" ? " checked" : "") + "></p>";
       }), true},
      {"a font left open in a paragraph, holding the rest", body + "<p><font size=2>small" + Questions(100), true},
      {"a bold left open in a paragraph", body + "<p><b>bold</p>" + Repeat(300, [](const std::string& n) {
         return "<p>Question " + n + " <input name=b" + n + "></p>";
       }), false},
      {"a form closed by its wrapper", body + Repeat(150, [](const std::string& n) {
         return "<div><form><p>Question " + n + " <input name=f" + n + "></div>\n";
       }), false},
  };
  for (const auto& c : cases) {
    viewer_.SetPieceBytes(0);
    viewer_.LoadFromString(c.page, "");
    const std::vector<std::string> whole = Signatures(viewer_);
    const QImage picture = c.drawn ? viewer_.RenderToImage(700) : QImage();
    ASSERT_GT(whole.size(), 100u) << c.name;
    viewer_.SetPieceBytes(1024);
    viewer_.LoadFromString(c.page, "");
    EXPECT_TRUE(viewer_.LayoutPending()) << c.name;
    EXPECT_EQ(Signatures(viewer_), whole) << c.name;
    if (c.drawn) EXPECT_EQ(viewer_.RenderToImage(700), picture) << c.name;
  }
  int round = 0;
  for (const std::string& page : BrokenPages(12)) {
    viewer_.SetPieceBytes(0);
    viewer_.LoadFromString(page, "");
    const std::vector<std::string> whole = Signatures(viewer_);
    viewer_.SetPieceBytes(1024);
    viewer_.LoadFromString(page, "");
    EXPECT_EQ(Signatures(viewer_), whole) << "broken page " << round++;
  }
}

// The first piece is planned from the start of the page alone; the reading goes on as far as the
// pieces need. A page whose start leaves the parser in a state that a piece's start tags cannot
// give, or whose wrappers the start shows wrong, is read whole.
TEST(HtmlReading, TheFirstPieceIsPlannedFromTheStartOfThePage) {
  size_t read = 0;
  bool ordered = true;
  const THtmlPieces::TVisit visit = [&](const THtmlPieces::TStretch& s) {
    ordered = ordered && s.from == read && s.to > s.from;
    read = s.to;
    return true;
  };
  THtmlPieces plan;
  const std::string page = std::string(kHead) + "<body><center>" + Questions(400) + "</center></body></html>";
  plan.Begin(page.size(), 1024);
  EXPECT_EQ(plan.ReadOn(page, 1, visit).changedFrom, SIZE_MAX);
  EXPECT_EQ(plan.Count(), 1u);
  EXPECT_FALSE(plan.Done());
  EXPECT_LT(read, 2048u);
  EXPECT_NE(plan.Text(page, 0).find("<center x-vedar-cut=\"bottom\""), std::string::npos);
  plan.ReadOn(page, 5, visit);
  EXPECT_GE(plan.Count(), 5u);
  EXPECT_FALSE(plan.Done());
  EXPECT_LT(read, page.size() / 4);
  plan.ReadOn(page, SIZE_MAX, visit);
  EXPECT_TRUE(plan.Done());
  EXPECT_TRUE(ordered);
  EXPECT_EQ(read, page.size());
  EXPECT_GT(plan.Count(), 50u);

  const struct {
    const char* name;
    std::string page;
  } whole[] = {
      {"a bold left open", std::string(kHead) + "<body><p><b>bold</p>" + Repeat(400, [](const std::string& n) {
         return "<p>Question " + n + " <input name=b" + n + "></p>";
       })},
      {"a form closed by its wrapper", std::string(kHead) + "<body><div><form><input></div>" + Questions(400)},
  };
  for (const auto& c : whole) {
    plan.Begin(c.page.size(), 1024);
    read = 0;
    plan.ReadOn(c.page, 1, visit);
    EXPECT_TRUE(plan.Done()) << c.name;
    EXPECT_EQ(read, c.page.size()) << c.name;
  }
  // The wrapper that holds all of the start holds half of the page: cut anew from the start.
  const std::string half =
      std::string(kHead) + "<body><div class=page>" + Questions(200) + "</div>" + Questions(200) + "</body></html>";
  plan.Begin(half.size(), 1024);
  read = 0;
  plan.ReadOn(half, 3, visit);
  EXPECT_FALSE(plan.Done());
  EXPECT_EQ(plan.ReadOn(half, SIZE_MAX, visit).changedFrom, 0u);
  EXPECT_EQ(read, half.size());
  EXPECT_EQ(plan.Text(half, 0).find("<div class=page x-vedar-cut"), std::string::npos);
}

// Answers given on the first screen, before the rest of the page is read, stay as they were given:
// a check that the page's markup gives a circle of the same name read later does not undo them, and
// radios the program unchecked stay unchecked.
TEST_F(HtmlPiecesTest, AnswersGivenBeforeTheRestIsReadAreKept) {
  const std::string page = std::string(kHead) + "<body>" + Repeat(300, [](const std::string& n) {
    return "<p>Question " + n + " <input type=radio name=all value=" + n + (n == "299" ? " checked" : "") +
           "> <input name=t" + n + "></p>\n";
  }) + "</body></html>";
  viewer_.SetPieceBytes(1024);
  viewer_.LoadFromString(page, "");
  ASSERT_TRUE(viewer_.LayoutPending());
  QApplication::setActiveWindow(&viewer_);
  auto topmost = [&](auto* kind) {
    decltype(kind) best = nullptr;
    for (auto* w : viewer_.viewport()->findChildren<decltype(kind)>())
      if (w->isVisible() && (!best || w->y() < best->y())) best = w;
    return best;
  };
  QRadioButton* circle = topmost(static_cast<QRadioButton*>(nullptr));
  QLineEdit* field = topmost(static_cast<QLineEdit*>(nullptr));
  ASSERT_TRUE(circle && field);
  QTest::mouseClick(circle, Qt::LeftButton);
  QTest::keyClicks(field, "typed");
  const std::vector<THtmlFormControl*> c = viewer_.FormControls();  // the rest is read now
  ASSERT_EQ(c.size(), 600u);
  EXPECT_EQ(c[0]->Widget.data(), circle);
  EXPECT_EQ(c[1]->Widget.data(), field);
  WaitForLayout(viewer_);
  EXPECT_TRUE(c[0]->Checked());
  EXPECT_FALSE(c[598]->Checked());
  EXPECT_EQ(c[1]->Text(), "typed");

  viewer_.LoadFromString(page, "");
  viewer_.UncheckRadios();
  for (const THtmlFormControl* x : viewer_.FormControls()) EXPECT_FALSE(x->Checked());
  // Left alone, the check the page gives its last circle holds once that is read.
  EXPECT_TRUE((viewer_.LoadFromString(page, ""), viewer_.FormControls()[598]->Checked()));
}

}  // namespace
}  // namespace vedar
