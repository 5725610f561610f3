/*
 * Tests for THtmlViewer that check rendered pixels, form controls, keyboard stops, links, history
 * and refusal messages. The fixture packs name and content pairs into an archive in a temporary
 * folder and opens it, so pages, pictures and style sheets are read through the archive. Each test
 * starts with a 400x300 viewer already shown. Most checks render a page with RenderToImage and
 * measure where one colour lies with Extent, or inspect FormControls, whose order follows the
 * page. Tests that expect messages, or none, read the texts of a test::MessageRecorder made before
 * the load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "archiveSupport.h"
#include "htmlSupport.h"
#include "testSupport.h"
#include "uHtmlViewer.h"
#include "uJpeg.h"

namespace vedar {
namespace {

using test::Extent;
using test::Near;
using test::RawEntry;

// Pure red. Tests find glyphs and pictures by locating this exact colour, so the pages they build
// draw whatever must be measured in red.
const QColor kRed(255, 0, 0);

// Saves the image into an in-memory buffer in the named Qt format and returns the bytes, ready to
// be packed as archive content. If Qt cannot write that format, save fails and the result is
// empty.
std::string Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

// An RGB32 image of one solid colour, so a losslessly encoded copy shows exactly that colour in
// every pixel.
QImage Filled(int w, int h, const QColor& color) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// One red pixel; Qt reads GIF but cannot write it.
const std::string kRedGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                          35);

// The pages of a test live in an archive, as the program's do.
class HtmlViewerTest : public test::PackTest {
 protected:
  // Name and content pairs.
  void Pack(const std::vector<std::pair<std::string, std::string>>& files) {
    // Builds one RawEntry per pair, keeping the names exactly as given, backslashes included.
    std::vector<RawEntry> entries;
    for (const auto& [name, content] : files) {
      RawEntry e;
      e.name = name;
      e.content = content;
      entries.push_back(std::move(e));
    }
    // The archive always has the same name, so a second Pack in one test replaces the first
    // archive.
    const QString path = dir_.Write("interface.dat", test::BuildArchive(entries));
    // A fatal assertion inside a helper only returns from the helper, so the calling test runs on
    // after a failed open.
    ASSERT_TRUE(OpenPack(ProgramName(path)));
  }
  // The size and visibility are set here because later checks rely on them: widget geometry and
  // isVisible, and the mouse points on the viewport.
  void SetUp() override {
    viewer_.resize(400, 300);
    viewer_.show();
  }
  test::TempDir dir_;
  THtmlViewer viewer_;
};

// With a render width of 400, width='50%' makes the table 200 wide. The first cell is 100 plus 5
// padding on each side, so it spans columns 0..109.
TEST_F(HtmlViewerTest, TableWithLegacyAttributes) {
  viewer_.LoadFromString(
      "<body style='margin:0'><table width='50%' cellpadding=5 cellspacing=0 bgcolor=ff0000>"
      "<tr><td width=100 bgcolor='#00ff00'>x</td><td>y</td></tr></table>",
      "");
  const QImage image = viewer_.RenderToImage(400);
  // The first cell's content is 100 wide, its padding around it (Chromium: 110), its text inside
  // the padding; the table's own colour fills the rest of half the width.
  const QRect green = Extent(image, QColor(0, 255, 0));
  EXPECT_EQ(green.left(), 0);
  EXPECT_EQ(green.right(), 109);
  // Columns 115 and 195 lie in the second cell, which has no colour of its own and shows the
  // table's red. Column 205 is past the table and shows the white page.
  EXPECT_EQ(image.pixelColor(115, 2), kRed);
  EXPECT_EQ(image.pixelColor(195, 2), kRed);
  EXPECT_EQ(image.pixelColor(205, 2), QColor(Qt::white));
  // The text is searched only within the first 100 columns, which keeps it to the first cell. It
  // must start after the 5 px padding.
  EXPECT_GE(Extent(image.copy(0, 0, 100, green.height()), Qt::black).left(), 5);
}

TEST_F(HtmlViewerTest, FontSizesAndAlignment) {
  // Loads a fresh page for each size and returns the height of its red glyph. Relative sizes count
  // from the default of 3, so "+1" matches "4" and "-2" matches "1".
  auto glyphHeight = [&](const char* size) {
    viewer_.LoadFromString(std::string("<font color=red size='") + size + "'>X</font>", "");
    return Extent(viewer_.RenderToImage(400), kRed).height();
  };
  EXPECT_LT(glyphHeight("1"), glyphHeight("3"));
  EXPECT_EQ(glyphHeight("+1"), glyphHeight("4"));
  EXPECT_EQ(glyphHeight("-2"), glyphHeight("1"));
  EXPECT_LT(glyphHeight("4"), glyphHeight("7"));

  struct Case {
    const char* html;
    int left, right;  // where the red glyph may lie
  };
  // At a width of 400, centred text must sit around column 200 (170..230), right-aligned text must
  // end near the edge, and plain text must stay at the left. The colour is written in three
  // spellings: a name, #hex and bare hex.
  const Case cases[] = {
      {"<center><font size=7 color=red>M</font></center>", 170, 230},
      {"<p align=right><font size=7 color='#ff0000'>M</font></p>", 330, 400},
      {"<div align=center><font size=7 color=ff0000>M</font></div>", 170, 230},
      {"<font size=7 color=red>M</font>", 0, 70},
  };
  for (const Case& c : cases) {
    viewer_.LoadFromString(c.html, "");
    const QRect red = Extent(viewer_.RenderToImage(400), kRed);
    ASSERT_FALSE(red.isEmpty()) << c.html;
    EXPECT_GE(red.left(), c.left) << c.html;
    EXPECT_LE(red.right(), c.right) << c.html;
  }
}

// A page with no declaration is read as 1251. The meta charset, the http-equiv content type and a
// UTF-8 byte order mark each switch it to UTF-8. DocumentTitle is expected to give the same 1251
// bytes in all four cases.
TEST_F(HtmlViewerTest, PagesAre1251UnlessTheyDeclareUtf8) {
  const std::string title = "Тест";  // UTF-8 in the source
  const std::string cases[] = {
      "<title>" + T1251(title) + "</title>",
      "<meta charset=\"utf-8\"><title>" + title + "</title>",
      "<meta http-equiv='Content-Type' content='text/html; charset=UTF-8'><title>" + title + "</title>",
      "\xEF\xBB\xBF<title>" + title + "</title>",
  };
  for (const std::string& page : cases) {
    viewer_.LoadFromString(page, "");
    EXPECT_EQ(viewer_.DocumentTitle(), T1251(title)) << page;
  }
}

TEST_F(HtmlViewerTest, PicturesComeThroughTheArchive) {
  const QImage red = Filled(30, 10, kRed);
  Pack({{"pages\\pics\\p.bmp", Encoded(red, "BMP")},
        {"pages\\pics\\p.png", Encoded(red, "PNG")},
        {"pages\\pics\\p.jpg", EncodeJpeg(red, 90)},
        {"pages\\pics\\p.gif", kRedGif}});
  test::MessageRecorder messages;
  for (const char* ext : {"bmp", "png", "jpg", "gif"}) {
    // A relative src with forward slashes joins the page folder "pages\\" to find the archive
    // entry "pages\\pics\\p.<ext>". This is checked for four picture formats.
    viewer_.LoadFromString(std::string("<img src='pics/p.") + ext + "' width=30 height=10>", "pages\\");
    EXPECT_EQ(Extent(viewer_.RenderToImage(200), kRed).size(), QSize(30, 10)) << ext;
  }
  // Without width and height a picture keeps its own size.
  viewer_.LoadFromString("<img src='pics/p.png'>", "pages");
  // Here the base folder "pages" has no trailing separator and still leads to the same entry.
  EXPECT_EQ(Extent(viewer_.RenderToImage(200), kRed).size(), QSize(30, 10));

  // A missing picture: a grey box of the given or default size, and no message.
  struct Case {
    const char* html;
    QSize size;
  };
  // The third case pairs an existing picture sized 0x0 with a src-less <img>. The grey extent must
  // still be a single default 24x24 box, so the zero-sized picture adds no grey beyond it.
  for (const Case& c : {Case{"<img src='none.gif'>", {24, 24}},
                        Case{"<img src='pics/none.png' width=50 height=30>", {50, 30}},
                        Case{"<img src='pics/p.png' width=0 height=0><img>", {24, 24}}}) {
    viewer_.LoadFromString(c.html, "pages\\");
    // The inside is grey; the thin border around it is darker.
    EXPECT_EQ(Extent(viewer_.RenderToImage(200), QColor(0xE0, 0xE0, 0xE0), 8).size(),
              c.size - QSize(2, 2))
        << c.html;
  }
  // Missing pictures stay silent. A missing page, by contrast, produces a message (see
  // HistoryCapacityAndIndex).
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(HtmlViewerTest, AbsoluteProgramNamesKeepTheirRoot) {
  // The program's own folder is an absolute name starting with "/" here: pages based on it and
  // pictures named by it must still be found.
  Pack({{"tests\\img\\p.png", Encoded(Filled(30, 10, kRed), "PNG")}});
  // The folder name ends in a backslash, so appending "tests\\" gives the page folder.
  const std::string folder = dir_.Name();  // "/tmp\\...\\"
  ASSERT_EQ(folder.front(), '/');
  std::string url = folder;
  std::replace(url.begin(), url.end(), '\\', '/');
  // The same picture is named three ways: relative to the page folder, by its absolute name with
  // backslashes, and as a file URL. Each must resolve inside the archive.
  for (const std::string& page : {std::string("<img src='img/p.png'>"),
                                  "<img src='" + folder + "tests\\img\\p.png'>",
                                  "<img src='file://" + url + "tests/img/p.png'>"}) {
    viewer_.LoadFromString(page, folder + "tests\\");
    EXPECT_EQ(Extent(viewer_.RenderToImage(200), kRed).size(), QSize(30, 10)) << page;
  }
}

// The page's link is resolved from "pages\\", and the @import inside s.css is resolved from the
// style sheet's own folder, "pages\\css".
TEST_F(HtmlViewerTest, StyleSheetsComeThroughTheArchive) {
  Pack({{"pages\\a.htm", "<link rel=stylesheet href='css/s.css'><p>x</p>"},
        {"pages\\css\\s.css", "@import 'more.css'; body { background: #ff0000 }"},
        {"pages\\css\\more.css", "p { background: #00ff00 }"}});
  ASSERT_TRUE(viewer_.LoadFromFile("pages\\a.htm"));
  const QImage image = viewer_.RenderToImage(200);
  // The red pixel at (2,2) shows the body rule from s.css. Any green shows that more.css was found
  // through the import.
  EXPECT_EQ(image.pixelColor(2, 2), kRed);
  EXPECT_FALSE(Extent(image, QColor(0, 255, 0)).isEmpty());
}

// Written in UTF-8 and passed through T1251 before loading. Besides the standard attributes it
// carries need, separ and testtype, which the controls must keep.
const char kForm[] =
    "<p>Вопрос <input type=radio name=q1 value=a need=1 checked>"
    "<input type=radio name=q1 value=b>"
    "<input type=radio name=q2 value=c>"
    "<input size=10 value='Привет' separ=';' name=t>"
    "<select name=s testtype=2><option value=1>One<option selected> Two  half </select>"
    "<input type=checkbox name=c checked>"
    "<textarea cols=30 rows=3 name=area>line1\nline2</textarea>"
    "<input type=hidden name=h value=secret><input type=submit value=Go></p>";

TEST_F(HtmlViewerTest, FormControlsInDocumentOrder) {
  viewer_.LoadFromString(T1251(kForm), "");
  const auto controls = viewer_.FormControls();
  using K = THtmlControlKind;
  // Eight kinds are expected. The hidden input counts as Text, and the submit button gets no entry
  // at all.
  const std::vector<K> kinds = {K::Radio, K::Radio, K::Radio, K::Text, K::Select, K::CheckBox, K::TextArea, K::Text};
  ASSERT_EQ(controls.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(controls[i]->Kind, kinds[i]) << i;

  // Attributes come back in source order, and a bare attribute such as checked gets an empty
  // value.
  const std::vector<std::pair<std::string, std::string>> first = {
      {"type", "radio"}, {"name", "q1"}, {"value", "a"}, {"need", "1"}, {"checked", ""}};
  EXPECT_EQ(controls[0]->Attributes, first);
  // Attr finds "separ" when asked for "SEPAR", so the lookup ignores case.
  EXPECT_EQ(controls[3]->Attr("SEPAR"), ";");
  EXPECT_EQ(controls[4]->Attr("testtype"), "2");

  // Initial states.
  EXPECT_TRUE(controls[0]->Checked());
  EXPECT_FALSE(controls[1]->Checked());
  // A radio's Text is its value attribute.
  EXPECT_EQ(controls[0]->Text(), "a");
  EXPECT_EQ(controls[3]->Text(), T1251("Привет"));
  // An option without a value takes its text, with runs of spaces collapsed and the ends trimmed:
  // " Two  half " becomes "Two half".
  const std::vector<std::pair<std::string, std::string>> options = {{"1", "One"}, {"Two half", "Two half"}};
  EXPECT_EQ(controls[4]->Options, options);
  EXPECT_EQ(controls[4]->ItemIndex(), 1);
  EXPECT_EQ(controls[4]->Text(), "Two half");
  EXPECT_TRUE(controls[5]->Checked());
  // The textarea's "\n" comes back as "\r\n".
  EXPECT_EQ(controls[6]->Text(), "line1\r\nline2");
  EXPECT_EQ(controls[7]->Text(), "secret");
  // The hidden input has text but no widget, so code must check Widget before using it.
  EXPECT_EQ(controls[7]->Widget, nullptr);

  // Real widgets, shown at their boxes.
  EXPECT_TRUE(qobject_cast<QRadioButton*>(controls[0]->Widget));
  EXPECT_TRUE(qobject_cast<QLineEdit*>(controls[3]->Widget));
  EXPECT_TRUE(qobject_cast<QComboBox*>(controls[4]->Widget));
  EXPECT_TRUE(qobject_cast<QCheckBox*>(controls[5]->Widget));
  EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(controls[6]->Widget));
  EXPECT_EQ(controls[0]->Widget->size(), QSize(16, 16));
  EXPECT_TRUE(controls[0]->Widget->isVisible());
  // The two radios sit on one line, so the first must lie to the left of the second.
  EXPECT_LT(controls[0]->Widget->x(), controls[1]->Widget->x());
  const QRect area = controls[6]->Widget->geometry();
  EXPECT_GT(area.width(), 150);
  EXPECT_GT(area.height(), 40);

  // Scrolling moves the widgets with the page.
  viewer_.resize(200, 60);
  const int y = controls[6]->Widget->y();
  viewer_.SetVScrollPos(20);
  // The check compares against VScrollPos rather than 20, since the viewer may clamp the requested
  // position.
  EXPECT_EQ(controls[6]->Widget->y(), y - viewer_.VScrollPos());
}

TEST_F(HtmlViewerTest, FormStatesFromCode) {
  viewer_.LoadFromString(T1251(kForm), "");
  auto c = viewer_.FormControls();
  // Radios exclude each other by name only.
  c[2]->SetChecked(true);
  EXPECT_TRUE(c[0]->Checked());
  c[1]->SetChecked(true);
  EXPECT_FALSE(c[0]->Checked());
  EXPECT_TRUE(c[2]->Checked());
  // Unchecking from code can leave a group with no radio checked.
  c[1]->SetChecked(false);
  EXPECT_FALSE(c[0]->Checked() || c[1]->Checked());
  // A real click on the widget reaches the control's state as well.
  QTest::mouseClick(c[0]->Widget, Qt::LeftButton);
  EXPECT_TRUE(c[0]->Checked());

  c[3]->SetText(T1251("Ответ"));
  EXPECT_EQ(c[3]->Text(), T1251("Ответ"));
  // On a select, SetText chooses the option by its value, so "1" picks index 0.
  c[4]->SetText("1");
  EXPECT_EQ(c[4]->ItemIndex(), 0);
  c[4]->SetItemIndex(1);
  EXPECT_EQ(c[4]->Text(), "Two half");
  c[5]->SetChecked(false);
  EXPECT_FALSE(c[5]->Checked());
  c[6]->SetText("a\r\nb");
  EXPECT_EQ(c[6]->Text(), "a\r\nb");
  // The hidden input's text can be changed even though it has no widget.
  c[7]->SetText("other");
  EXPECT_EQ(c[7]->Text(), "other");

  // A new page hides the old widgets at once and deletes them when the event loop is back.
  const QPointer<QWidget> old = c[3]->Widget;
  viewer_.LoadFromString("<input type=checkbox>", "");
  ASSERT_FALSE(old.isNull());
  EXPECT_FALSE(old->isVisible());
  // This runs the pending deleteLater events without entering an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(viewer_.FormControls().size(), 1u);
}

// The page holds two radio groups, a (controls 0 and 1) and b (controls 2 and 3), followed by a
// checkbox (control 4).
TEST_F(HtmlViewerTest, RadioGroupsAreOneStopOfTabAndTheArrowsChoose) {
  viewer_.LoadFromString(
      "<input type=radio name=a><input type=radio name=a><input type=radio name=b><input type=radio name=b>"
      "<input type=checkbox>",
      "");
  // Making the viewer the active window lets setFocus and key clicks move the real application
  // focus.
  QApplication::setActiveWindow(&viewer_);
  const std::vector<THtmlFormControl*> c = viewer_.FormControls();
  auto focusedIs = [&](size_t i) { return QApplication::focusWidget() == c[i]->Widget.data(); };
  c[0]->Widget->setFocus();
  // Tab leaves group a for group b's first radio, skipping c[1].
  QTest::keyClick(c[0]->Widget, Qt::Key_Tab);
  EXPECT_TRUE(focusedIs(2));
  // Within a group, an arrow key moves the focus and checks the radio it lands on.
  QTest::keyClick(c[2]->Widget, Qt::Key_Right);
  EXPECT_TRUE(focusedIs(3));
  EXPECT_TRUE(c[3]->Checked());
  // Backtab enters group a at its first radio because nothing in that group is checked yet.
  QTest::keyClick(c[3]->Widget, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(focusedIs(0));
  QTest::keyClick(c[0]->Widget, Qt::Key_Right);
  EXPECT_TRUE(c[1]->Checked());
  QTest::keyClick(c[1]->Widget, Qt::Key_Tab);
  EXPECT_TRUE(focusedIs(3));  // the checked radio of its group
  QTest::keyClick(c[3]->Widget, Qt::Key_Tab);
  EXPECT_TRUE(focusedIs(4));
  // Cleared by code, a group is stopped at by its first circle again.
  c[3]->SetChecked(false);
  QTest::keyClick(c[4]->Widget, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(focusedIs(2));
}

// Pages a and b both begin with a large link to b.htm at the top-left corner. With the margin set
// to 0, the point (10,10) lies on that link.
class HtmlLinkTest : public HtmlViewerTest {
 protected:
  void SetUp() override {
    HtmlViewerTest::SetUp();
    const std::string link = "<body style='margin:0'><a href='b.htm'><font size=7>GO</font></a>";
    Pack({{"pages\\a.htm", "<title>A</title>" + link},
          {"pages\\b.htm", "<title>B</title>" + link},
          {"pages\\c.htm", "<title>C</title>"},
          {"pages\\d.htm", "<title>D</title>"},
          {"pages\\e.htm", "<title>E</title>"}});
  }
  void ClickLink() { QTest::mouseClick(viewer_.viewport(), Qt::LeftButton, {}, QPoint(10, 10)); }
};

TEST_F(HtmlLinkTest, HoverAndHandledClick) {
  ASSERT_TRUE(viewer_.LoadFromFile("pages\\a.htm"));
  // The spy counts one signal on entering the link and one on leaving it. The second move inside
  // the link adds none, so the total is 2.
  QSignalSpy hover(&viewer_, &THtmlViewer::LinkHover);
  QTest::mouseMove(viewer_.viewport(), QPoint(10, 10));
  QTest::mouseMove(viewer_.viewport(), QPoint(12, 12));
  EXPECT_EQ(viewer_.viewport()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(viewer_.viewport(), QPoint(300, 250));
  EXPECT_EQ(viewer_.viewport()->cursor().shape(), Qt::ArrowCursor);
  ASSERT_EQ(hover.count(), 2);
  EXPECT_EQ(hover[0][0].value<std::string>(), "b.htm");
  EXPECT_EQ(hover[1][0].value<std::string>(), "");

  std::vector<std::string> clicked;
  // The handler marks the click as handled, so the viewer must stay on a.htm and the history must
  // keep its single entry.
  QObject::connect(&viewer_, &THtmlViewer::LinkClicked, [&](const std::string& url, bool* handled) {
    clicked.push_back(url);
    *handled = true;
  });
  ClickLink();
  EXPECT_EQ(clicked, std::vector<std::string>{"b.htm"});
  EXPECT_EQ(viewer_.CurrentFile(), "pages\\a.htm");
  EXPECT_EQ(viewer_.History().size(), 1u);
}

// With no handler connected, the click loads b.htm, resolved against a.htm's folder.
TEST_F(HtmlLinkTest, UnhandledLinkLoadsThePage) {
  ASSERT_TRUE(viewer_.LoadFromFile("pages\\a.htm"));
  QSignalSpy history(&viewer_, &THtmlViewer::HistoryChanged);
  ClickLink();
  EXPECT_EQ(viewer_.CurrentFile(), "pages\\b.htm");
  // History and TitleHistory put the newest page first and run in parallel.
  EXPECT_EQ(viewer_.History(), (TStringList{"pages\\b.htm", "pages\\a.htm"}));
  EXPECT_EQ(viewer_.TitleHistory(), (TStringList{"B", "A"}));
  EXPECT_EQ(history.count(), 1);
}

// Tab stops at links and controls in the page's order; Enter on a link follows it.
TEST_F(HtmlLinkTest, TabReachesLinksAmongTheControlsAndEnterFollowsThem) {
  // The page mixes links that should not be stops (a name-only anchor, a link without href, a link
  // hidden by display:none, an empty link) with links that should (a two-line link holding an
  // image inside a table, an image-only link). The disabled input is control 4.
  viewer_.LoadFromString(
      "<a href='one.htm'>one</a> <input type=radio name=r><input type=radio name=r>"
      "<a name=here></a><a>no target</a><a href='hidden.htm' style='display:none'>x</a><a href='empty.htm'></a>"
      "<table><tr><td><a href='two.htm'>two<br>lines <img width=20 height=20></a></td></tr></table>"
      "<input name=t> <textarea name=ta></textarea> <input type=text disabled> <a href='three.htm'><img width=30 height=30></a>",
      "");
  QApplication::setActiveWindow(&viewer_);
  const std::vector<THtmlFormControl*> c = viewer_.FormControls();
  std::vector<std::string> followed;
  QObject::connect(&viewer_, &THtmlViewer::LinkClicked, [&](const std::string& url, bool* handled) {
    followed.push_back(url);
    *handled = true;
  });
  // Where the focus is: a control's index, or the link Enter follows ("" for the page itself).
  auto where = [&]() -> std::string {
    QWidget* w = QApplication::focusWidget();
    for (size_t i = 0; i < c.size(); ++i)
      if (c[i]->Widget.data() == w) return "control " + std::to_string(i);
    if (w != &viewer_) return "elsewhere";
    followed.clear();
    QTest::keyClick(&viewer_, Qt::Key_Return);
    return followed.empty() ? "" : followed[0];
  };
  viewer_.setFocus();
  EXPECT_EQ(where(), "");  // the page itself: Enter follows nothing
  // The radio group r is a single stop at control 0 because neither radio is checked. Controls 2
  // and 3 are the text input and the textarea. The disabled input is never a stop.
  const std::vector<std::string> order{"one.htm", "control 0", "two.htm", "control 2", "control 3", "three.htm"};
  for (const std::string& expected : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(where(), expected);
  }
  // Walks back from order[size-2] down to order[0]. With 6 stops, i runs 4, 3, 2, 1, 0.
  for (size_t i = order.size() - 1; i-- > 0;) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(where(), order[i]);
  }
  // The page itself stands before its stops.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(where(), "");
  // Coming back from after the page starts at its last stop; a click forgets the focused link.
  viewer_.FocusLastStop();
  EXPECT_EQ(where(), "three.htm");
  // The click lands on an empty spot near the bottom-right corner, away from every link.
  QTest::mouseClick(viewer_.viewport(), Qt::LeftButton, {}, QPoint(390, 290));
  EXPECT_EQ(where(), "");
}

TEST_F(HtmlLinkTest, EnterOnALinkLoadsItsPageAndTheRingShowsWhereTheKeyboardIs) {
  ASSERT_TRUE(viewer_.LoadFromFile("pages\\a.htm"));
  QApplication::setActiveWindow(&viewer_);
  viewer_.setFocus();
  // The viewport is captured before and after Tab, so the two images differ only where focus rings
  // are drawn.
  const QImage page = viewer_.viewport()->grab().toImage();
  QTest::keyClick(&viewer_, Qt::Key_Tab);
  const QImage link = viewer_.viewport()->grab().toImage();
  // The page's ring at its edge; the link's round the link instead.
  const QColor ring(0x1A, 0x1A, 0x1A);
  // Column 2 at mid-height lies on the page's own ring while the page has focus.
  EXPECT_EQ(page.pixelColor(2, 150), ring);
  EXPECT_NE(link.pixelColor(2, 150), ring);
  const QRect text = Extent(page, Qt::black);
  ASSERT_FALSE(text.isEmpty());
  int changed = 0;
  // Every changed pixel more than 4 px from the edge must lie within 4 px of the black link text,
  // and more than 20 pixels must change. This places the link's ring close around the link.
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (page.pixel(x, y) != link.pixel(x, y) && x > 4 && y > 4 && x < page.width() - 5 && y < page.height() - 5) {
        EXPECT_LE(std::abs(x - std::clamp(x, text.left(), text.right())), 4) << x << "," << y;
        EXPECT_LE(std::abs(y - std::clamp(y, text.top(), text.bottom())), 4) << x << "," << y;
        ++changed;
      }
  EXPECT_GT(changed, 20);
  // Keypad Enter follows the link too.
  QTest::keyClick(&viewer_, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(viewer_.CurrentFile(), "pages\\b.htm");
  // The new page starts from the page itself.
  EXPECT_EQ(viewer_.viewport()->grab().toImage().pixelColor(2, 150), ring);
}

TEST_F(HtmlLinkTest, HistoryCapacityAndIndex) {
  // With room for three entries, loading a, b, c and d keeps only the newest three. Bare names are
  // resolved from the current page's folder, so "b.htm" becomes "pages\\b.htm".
  viewer_.SetHistoryMaxCount(3);
  ASSERT_TRUE(viewer_.LoadFromFile("pages\\a.htm"));
  for (const char* name : {"b.htm", "c.htm", "d.htm"}) ASSERT_TRUE(viewer_.LoadFromFile(name));
  EXPECT_EQ(viewer_.History(), (TStringList{"pages\\d.htm", "pages\\c.htm", "pages\\b.htm"}));

  QSignalSpy changed(&viewer_, &THtmlViewer::HistoryChanged);
  // Moving to index 2 loads the oldest kept entry, b, and emits HistoryChanged exactly once.
  viewer_.SetHistoryIndex(2);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(viewer_.HistoryIndex(), 2);
  EXPECT_EQ(viewer_.CurrentFile(), "pages\\b.htm");
  EXPECT_EQ(viewer_.DocumentTitle(), "B");

  // Loading from an older entry drops the newer ones.
  ASSERT_TRUE(viewer_.LoadFromFile("e.htm"));
  EXPECT_EQ(viewer_.History(), (TStringList{"pages\\e.htm", "pages\\b.htm"}));
  EXPECT_EQ(viewer_.HistoryIndex(), 0);

  test::MessageRecorder messages;
  // A failed load returns false, produces one message and keeps the current page.
  EXPECT_FALSE(viewer_.LoadFromFile("none.htm"));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find(T1251("Не найден файл")), std::string::npos);
  EXPECT_EQ(viewer_.CurrentFile(), "pages\\e.htm");
  // A name written from the program folder is reported as written, not under the page's folder.
  EXPECT_FALSE(viewer_.LoadFromFile("pages\\none.htm"));
  ASSERT_EQ(messages.texts.size(), 2u);
  // The name as the system writes it: one kind of separator.
  EXPECT_EQ(messages.texts[1].find("pages/pages"), std::string::npos) << messages.texts[1];
  EXPECT_NE(messages.texts[1].find("pages/none.htm"), std::string::npos) << messages.texts[1];
  EXPECT_EQ(messages.texts[1].find('\\'), std::string::npos) << messages.texts[1];
}

TEST_F(HtmlViewerTest, PagesNestedTooDeepAreNotShownAndSaySo) {
  // Wraps a single input in n copies of the open and close tags.
  const auto nested = [](int n, const std::string& open, const std::string& close) {
    std::string html;
    for (int i = 0; i < n; ++i) html += open;
    html += "<input name=a>";
    for (int i = 0; i < n; ++i) html += close;
    return html;
  };
  const std::string deep = T1251("Страница не показана: элементы вложены друг в друга глубже 512 уровней.");
  const std::string tables = T1251("Страница не показана: таблицы вложены друг в друга глубже 12 уровней.");
  // The viewer adds three levels of its own (<html>, <body> and the input), so 509 divs reach
  // exactly 512 and 510 go one past. At 20000 divs the page is refused with the same message.
  // Tables allow 12 levels, and divs with display:table count as tables.
  const struct {
    const char* what;
    std::string html;
    std::string message;  // empty: shown
  } cases[] = {
      // <html>, <body> and the input make three levels more.
      {"elements at the limit", nested(509, "<div>", "</div>"), ""},
      {"elements past it", nested(510, "<div>", "</div>"), deep},
      {"elements past the stack", nested(20000, "<div>", "</div>"), deep},
      {"tables at the limit", nested(12, "<table><tr><td>", "</td></tr></table>"), ""},
      {"tables past it", nested(13, "<table><tr><td>", "</td></tr></table>"), tables},
      {"tables by style", nested(13, "<div style='display:table'>", "</div>"), tables},
  };
  for (const auto& c : cases) {
    test::MessageRecorder messages;
    viewer_.LoadFromString(c.html, "");
    // A shown page produces no message, has height and holds its one input. A refused page
    // produces exactly one message, has zero height and holds no controls.
    if (c.message.empty()) {
      EXPECT_TRUE(messages.texts.empty()) << c.what;
      EXPECT_GT(viewer_.DocumentHeight(), 0) << c.what;
      EXPECT_EQ(viewer_.FormControls().size(), 1u) << c.what;
    } else {
      EXPECT_EQ(messages.texts, std::vector<std::string>{c.message}) << c.what;
      EXPECT_EQ(viewer_.DocumentHeight(), 0) << c.what;
      EXPECT_TRUE(viewer_.FormControls().empty()) << c.what;
    }
  }
}

TEST_F(HtmlViewerTest, AnchorsMoveThePosition) {
  viewer_.LoadFromString(
      "<a href='#end'>down</a><div style='height:2000px'></div><a name=end></a>text"
      "<div style='height:500px' id=box></div><p>tail</p>",
      "");
  // A name that does not exist returns false and leaves the position at 0.
  EXPECT_FALSE(viewer_.JumpToAnchor("missing"));
  EXPECT_EQ(viewer_.Position(), 0);
  // The point (15,15) lies on the "#end" link. Clicking it scrolls to the anchor, which sits after
  // the 2000 px div.
  QTest::mouseClick(viewer_.viewport(), Qt::LeftButton, {}, QPoint(15, 15));
  EXPECT_GT(viewer_.Position(), 1900);
  EXPECT_LT(viewer_.Position(), 2100);
  // An element id works as an anchor, just like <a name>.
  ASSERT_TRUE(viewer_.JumpToAnchor("box"));
  EXPECT_GT(viewer_.Position(), 2000);
  // The largest scroll position is the document height minus one page step.
  EXPECT_EQ(viewer_.VScrollMax(), viewer_.DocumentHeight() - viewer_.VPageStep());
}

TEST_F(HtmlViewerTest, Selection) {
  viewer_.LoadFromString(T1251("<p>Hello <b>big</b> world</p><p>Привет</p>"), "");
  viewer_.SelectAll();
  // The inline <b> joins its line without a break, and the two paragraphs are joined by "\r\n".
  EXPECT_EQ(viewer_.SelectedText(), T1251("Hello big world\r\nПривет"));

  // Dragging across the first line selects part of it, unless selection is off.
  for (bool off : {true, false}) {
    viewer_.SetNoSelect(off);
    QTest::mousePress(viewer_.viewport(), Qt::LeftButton, {}, QPoint(2, 20));
    QTest::mouseMove(viewer_.viewport(), QPoint(200, 20));
    QTest::mouseRelease(viewer_.viewport(), Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_EQ(viewer_.SelectedText(), off ? "" : "Hello big world") << off;
  }
}

}  // namespace
}  // namespace vedar
