// The image strip: its page (frames and arrows), its moves by click, arrow, key and bound button,
// its hints and cursor, and its selection reaching the application through the engine.
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "skButton.h"
#include "skHTML.h"
#include "skListImg.h"
#include "stractSupport.h"
#include "uCursors.h"
#include "uUtils.h"

using namespace vedar;
using namespace vedar::test;

namespace {

std::string Png(int w, int h, Qt::GlobalColor color) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// What the page shows of each item, in order: R (red frame, no link), W (white frame and a link
// to it) or B (bare picture); and the arrows: "<" and ">" for links, "[" and "]" for the end
// pictures.
std::string Shape(const TStringList& lines) {
  std::string shape;
  for (const std::string& l : lines) {
    if (l.find("$prev") != std::string::npos) shape += '<';
    else if (l.find("$next") != std::string::npos) shape += '>';
    else if (l.find("start.gif") != std::string::npos) shape += '[';
    else if (l.find("end.gif") != std::string::npos) shape += ']';
    else if (l.find("#FF0000") != std::string::npos) shape += l.find("href") == std::string::npos ? 'R' : '?';
    else if (l.find("#FFFFFF\"><tr><td><a href=") != std::string::npos) shape += 'W';
    else if (l.rfind("<img", 0) == 0) shape += 'B';
  }
  return shape;
}

TEST(ListImgPage, FramesAndArrows) {
  MessageRecorder messages;
  struct Case {
    const char* what;
    TStringList lines;
    bool arrows;
    int select;  // index, -1: none
    std::string shape;
  };
  const Case cases[] = {
      {"first of three", {"a.png=a.jpg", "b.png=b.jpg", "c.png=c.jpg"}, true, 0, "[RWW>"},
      {"last of three", {"a.png=a.jpg", "b.png=b.jpg", "c.png=c.jpg"}, true, 2, "<WWR]"},
      {"in the middle", {"a.png=a.jpg", "b.png=b.jpg", "c.png=c.jpg"}, true, 1, "<WRW>"},
      {"without arrows", {"a.png=a.jpg", "b.png=b.jpg"}, false, 1, "WR"},
      {"a line without = is a bare picture", {"a.png", "b.png=b.jpg"}, false, 1, "BR"},
      {"a repeated name: the later one current, both framed red", {"a.png=x.jpg", "b.png=x.jpg", "c.png=c.jpg"}, false, 0, "RRW"},
  };
  for (const Case& c : cases) {
    TListImg strip;
    if (c.arrows) {
      strip.SetKey("prev_gif", "prev.gif*start.gif");
      strip.SetKey("next_gif", "next.gif*end.gif");
    }
    strip.Fill(c.lines);
    strip.SelectIndex(c.select);
    EXPECT_EQ(Shape(strip.PageLines()), c.shape) << c.what;
  }
  TListImg twice;
  twice.Fill({"a.png=x.jpg", "b.png=x.jpg"});
  twice.SelectIndex(0);
  EXPECT_EQ(twice.CurrentIndex(), 1);  // the search runs from the last item

  TListImg empty;
  empty.Fill({"", "  "});
  EXPECT_TRUE(empty.Items().empty());
  EXPECT_TRUE(empty.PageLines().empty());
  empty.SelectIndex(0);  // nothing to select
  empty.Command("next");

  // Names and hints from files go into the page escaped.
  TListImg odd;
  odd.Fill({"a\".png=b<i>.jpg;подсказка"});
  const TStringList lines = odd.PageLines();
  std::string page;
  for (const std::string& l : lines) page += l;
  EXPECT_EQ(page.find("b<i>"), std::string::npos);
  EXPECT_NE(page.find("b&lt;i&gt;.jpg"), std::string::npos);
  EXPECT_EQ(page.find("a\".png"), std::string::npos);
  EXPECT_TRUE(messages.texts.empty());
}

class ListImg : public StractTest {
 protected:
  void SetUp() override {
    std::vector<RawEntry> entries;
    auto add = [&](const std::string& name, const std::string& bytes) {
      RawEntry e;
      e.name = name;
      e.content = bytes;
      entries.push_back(e);
    };
    add("struct_main.txt", T1251(
        "[w]\ntype=form\nwidth=600\nheight=200\n"
        "[but_prev]\ntype=button\naction=own_prev\n"
        "[but_next]\ntype=button\naction=own_next\n"
        "[strip]\ntype=list_img\nalign=client\naction=show_big\nload=gallery.txt\n"
        "prev_button=but_prev\nnext_button=but_next\n"));
    add("gallery.txt", T1251("t\\a.png=pic\\a.jpg;Маятник\r\nt\\b.png=pic\\b.jpg;Рычаг\r\nt\\c.png=pic\\c.jpg;Линза\r\n"));
    add("t\\a.png", Png(40, 40, Qt::blue));
    add("t\\b.png", Png(40, 40, Qt::green));
    add("t\\c.png", Png(40, 40, Qt::yellow));
    dir.Write(QStringLiteral("interface.dat"), BuildArchive(entries));
    ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
    window = std::make_unique<Window>("struct_main.txt");
    window->form.resize(600, 200);
    window->form.show();
    strip = window->Get<TListImg>("strip");
    ASSERT_NE(strip, nullptr);
    QApplication::processEvents();
  }
  std::string Name(const char* n) { return LowerCase(ProgramDir() + n); }
  // Moves the pointer along the strip until it rests on the link to `target`; its point.
  std::optional<QPoint> Find(const std::string& target) {
    QWidget* vp = strip->Html()->Viewer()->viewport();
    std::string hovered;
    auto c = QObject::connect(strip->Html()->Viewer(), &THtmlViewer::LinkHover,
                              [&](const std::string& url) { hovered = url; });
    std::optional<QPoint> found;
    for (int y = 5; y < 80 && !found; y += 5)
      for (int x = 2; x < vp->width() && !found; x += 3) {
        QTest::mouseMove(vp, QPoint(x, y));
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), vp->mapToGlobal(QPointF(x, y)), Qt::NoButton, {}, {});
        QApplication::sendEvent(vp, &move);
        if (hovered == target) found = QPoint(x, y);
      }
    QObject::disconnect(c);
    return found;
  }
  std::unique_ptr<Window> window;
  TListImg* strip = nullptr;
};

TEST_F(ListImg, MovesByClickKeysAndBoundButtonsAndTellsTheApplication) {
  ASSERT_EQ(strip->Items().size(), 3u);
  EXPECT_EQ(strip->Items()[1].Name, Name("pic\\b.jpg"));
  EXPECT_EQ(strip->Items()[1].Thumbnail, Name("t\\b.png"));
  auto* prev = window->Get<TSkButton>("but_prev");
  auto* next = window->Get<TSkButton>("but_next");
  EXPECT_FALSE(prev->isEnabled());  // on the first item
  EXPECT_TRUE(next->isEnabled());

  // A click on the third thumbnail: current, reported with the strip's action.
  const auto at = Find(Name("pic\\c.jpg"));
  ASSERT_TRUE(at);
  EXPECT_EQ(strip->Hint(), T1251("Линза"));
  EXPECT_EQ(strip->Html()->Viewer()->LinkCursor().shape(), CursorForNumber(crZoomIn).shape());
  QTest::mouseClick(strip->Html()->Viewer()->viewport(), Qt::LeftButton, {}, *at);
  EXPECT_EQ(strip->CurrentIndex(), 2);
  EXPECT_EQ(window->actions, std::vector<std::string>{"show_big*" + Name("pic\\c.jpg")});
  EXPECT_TRUE(prev->isEnabled());
  EXPECT_FALSE(next->isEnabled());

  // Right on the last item moves nothing and reports nothing; Left moves back.
  window->actions.clear();
  Press(strip->Html()->Viewer(), Qt::Key_Right);
  EXPECT_EQ(strip->CurrentIndex(), 2);
  EXPECT_TRUE(window->actions.empty());
  Press(strip->Html()->Viewer(), Qt::Key_Left);
  EXPECT_EQ(strip->CurrentIndex(), 1);
  EXPECT_EQ(window->actions, std::vector<std::string>{"show_big*" + Name("pic\\b.jpg")});

  // The bound buttons move the strip instead of raising their own actions.
  window->actions.clear();
  QTest::mouseClick(prev, Qt::LeftButton);
  EXPECT_EQ(strip->CurrentIndex(), 0);
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(strip->CurrentIndex(), 1);
  EXPECT_EQ(window->actions, (std::vector<std::string>{"show_big*" + Name("pic\\a.jpg"), "show_big*" + Name("pic\\b.jpg")}));

  // Leaving the thumbnails: no hint, the link cursor again.
  strip->Hover("");
  EXPECT_EQ(strip->Hint(), "");
  EXPECT_EQ(strip->Html()->Viewer()->LinkCursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ListImg, ArrowLinksMoveTheStrip) {
  strip->SetKey("next_gif", "t\\a.png*t\\b.png");
  strip->Render();
  QApplication::processEvents();
  const auto at = Find("$next");
  ASSERT_TRUE(at);
  QTest::mouseClick(strip->Html()->Viewer()->viewport(), Qt::LeftButton, {}, *at);
  EXPECT_EQ(strip->CurrentIndex(), 1);
  EXPECT_EQ(window->actions, std::vector<std::string>{"show_big*" + Name("pic\\b.jpg")});
}

}  // namespace
