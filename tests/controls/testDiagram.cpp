// The bar diagram: bar lengths relative to the largest value, the files that have no largest
// value (all zero or negative, empty, not numbers), line heights and the drawn numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "skDiagram.h"
#include "testSupport.h"
#include "uErrors.h"
#include "uPoloska.h"

namespace vedar {
namespace {

class Diagram : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.resize(304, 400);
    diagram = new TskDiagram(&parent);
    diagram->resize(304, 200);
    parent.show();
  }
  std::vector<int> Ends() const {
    std::vector<int> ends;
    for (TPoloska* bar : diagram->Bars()) ends.push_back(bar->BarRect.ToQRect().isEmpty() ? 0 : bar->BarRect.Right);
    return ends;
  }
  QWidget parent;
  TskDiagram* diagram = nullptr;
  test::MessageRecorder messages;
};

TEST_F(Diagram, BarsEndRelativeToTheLargestValue) {
  struct Case {
    const char* what;
    TStringList lines;
    double maximum;
    std::vector<int> ends;  // 0: no coloured part
  };
  const Case cases[] = {
      {"proportions", {"a=50", "b=100", "c=25"}, 100, {150, 300, 75}},
      {"all zero", {"a=0", "b=0"}, 0, {0, 0}},
      {"all negative", {"a=-5", "b=-1"}, 0, {0, 0}},
      {"negative beside positive stays empty", {"a=-50", "b=100"}, 100, {0, 300}},
      {"not numbers count as 0", {"a=много", "b=inf", "c=nan", "d=0x10", "e=", "f=10"}, 10, {0, 0, 0, 0, 0, 300}},
      {"comma as decimal point, blanks", {"a= 2,5 ", "b=10"}, 10, {75, 300}},
      {"a repeated name keeps its first value", {"a=100", "b=50", "a=10"}, 100, {300, 150, 300}},
      {"a line without = is a bar of 0, blank lines none", {"просто строка", "", "b=4"}, 4, {0, 300}},
      {"empty file", {}, 0, {}},
  };
  for (const Case& c : cases) {
    diagram->Fill(c.lines);
    EXPECT_EQ(diagram->Maximum, c.maximum) << c.what;
    EXPECT_EQ(Ends(), c.ends) << c.what;
    EXPECT_EQ(diagram->height(), static_cast<int>(c.ends.size()) * 20) << c.what;
    for (TPoloska* bar : diagram->Bars()) {
      EXPECT_EQ(bar->width(), 304) << c.what;
      EXPECT_TRUE(std::isfinite(bar->Scale)) << c.what;
      EXPECT_FALSE(bar->grab().isNull()) << c.what;  // paints without trouble
    }
  }
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(Diagram, BarsStackFromTheTopAndDrawTheirParts) {
  diagram->Fill({"a=50", "b=100"});  // short names: the text stays clear of the probed pixels
  ASSERT_EQ(diagram->Bars().size(), 2u);
  TPoloska* first = diagram->Bars()[0];
  TPoloska* second = diagram->Bars()[1];
  EXPECT_EQ(first->geometry(), QRect(0, 0, 304, 20));
  EXPECT_EQ(second->geometry(), QRect(0, 20, 304, 20));
  EXPECT_EQ(first->BarRect.ToQRect(), QRect(2, 2, 148, 14));
  EXPECT_EQ(first->TextRect.ToQRect(), QRect(7, 2, 293, 14));
  EXPECT_EQ(first->SeparatorRect.ToQRect(), QRect(0, 18, 304, 2));
  const QImage img = first->grab().toImage();
  EXPECT_EQ(img.pixelColor(100, 3), QColor(0xFF, 0, 0));     // the coloured part
  EXPECT_EQ(img.pixelColor(250, 3), QColor(0x80, 0x80, 0x80));  // the rest of the bar
  EXPECT_EQ(img.pixelColor(100, 19), QColor(0xC0, 0xC0, 0xC0));  // the separator
}

TEST_F(Diagram, KeysLineHeightsAndMaximum) {
  diagram->SetKey("height_line", "30");
  diagram->Fill({"a=1", "b=2", "c=3"});
  EXPECT_EQ(diagram->height(), 90);
  EXPECT_EQ(diagram->Bars()[0]->height(), 20);  // bars added later keep their own height
  diagram->SetKey("height_line", "30");
  EXPECT_EQ(diagram->Bars()[0]->height(), 30);
  diagram->SetKey("height_line", "40");  // the diagram holds every bar, the last one whole
  EXPECT_EQ(diagram->height(), 120);
  EXPECT_EQ(diagram->Bars()[2]->geometry(), QRect(0, 80, diagram->width(), 40));
  diagram->SetKey("height_line", "30");

  diagram->SetKey("max", "2");  // lower: kept
  EXPECT_EQ(diagram->Maximum, 3);
  diagram->SetKey("max", "6");
  EXPECT_EQ(diagram->Bars()[2]->Maximum, 6);
  diagram->resize(305, 90);
  diagram->resize(304, 90);
  EXPECT_EQ(diagram->Bars()[2]->BarRect.Right, 150);  // shown at the next layout

  diagram->SetKey("color_polosa", "#00FF00");
  diagram->SetKey("margin", "4");
  diagram->SetKey("separate", "3");
  diagram->SetKey("font_caption", "Arial*12*#0000FF*");
  diagram->SetKey("hint", T1251("Доли тем"));
  diagram->Fill({"a=1"});
  TPoloska* bar = diagram->Bars()[0];
  EXPECT_EQ(bar->BarColor, QColor(0, 0xFF, 0));
  EXPECT_EQ(bar->Margin, 4);
  EXPECT_EQ(bar->SeparatorHeight, 3);
  EXPECT_EQ(bar->CaptionFont->pointSize(), 12);
  EXPECT_EQ(bar->CaptionColor, QColor(0, 0, 0xFF));
  EXPECT_EQ(diagram->toolTip(), QStringLiteral("Доли тем"));
  EXPECT_THROW(diagram->SetKey("margin", "широко"), EConvertError);

  // Heights and margins at the end of int: the diagram is as tall as a widget goes.
  for (const char* key : {"height_line", "margin", "separate"}) diagram->SetKey(key, "2147483647");
  diagram->Fill({"a=1", "b=2", "c=3"});
  EXPECT_EQ(diagram->height(), QWIDGETSIZE_MAX);
  EXPECT_EQ(diagram->Bars()[0]->Margin, QWIDGETSIZE_MAX);
}

// A course gives the bars' ground its own colour, and a raised top of the scale leaves room
// beside the longest bar at once; a new file replaces the bars of the old one.
TEST_F(Diagram, GroundColourRaisedScaleAndRefilling) {
  diagram->SetKey("color_bg", "#EEF2F8");
  diagram->Fill({"a=30", "b=15"});
  diagram->SetKey("max", "60");
  TPoloska* longest = diagram->Bars()[0];
  EXPECT_EQ(longest->Background, QColor(0xEE, 0xF2, 0xF8));
  EXPECT_EQ(longest->BarRect.Right, 150);
  EXPECT_EQ(longest->grab().toImage().pixelColor(250, 3), QColor(0xEE, 0xF2, 0xF8));
  diagram->Fill({"c=1", "d=2", "e=3"});
  EXPECT_EQ(diagram->findChildren<TPoloska*>().size(), 3u);
  EXPECT_EQ(diagram->Bars()[2]->geometry(), QRect(0, 40, 304, 20));
  diagram->resize(200, 60);
  EXPECT_EQ(diagram->Bars()[2]->geometry(), QRect(0, 40, 200, 20));
}

TEST(DiagramNumbers, AsManyDigitsAsNeeded) {
  EXPECT_EQ(BarNumberText(100), "100");
  EXPECT_EQ(BarNumberText(-3), "-3");
  const std::string half = BarNumberText(12.5);
  EXPECT_TRUE(half == "12.5" || half == "12,5") << half;
  EXPECT_EQ(DiagramValue(" 1e2 "), 100);
  EXPECT_EQ(DiagramValue("1.2.3"), 0);
}

TEST(DiagramFile, LoadsAndAMissingFileLeavesItEmpty) {
  test::MessageRecorder messages;
  test::TempDir dir;
  dir.Write(QStringLiteral("d.txt"), T1251("Тема=3\r\nДругая=6\r\n"));
  TskDiagram diagram;
  diagram.resize(304, 10);
  diagram.SetKey("load", dir.Name() + "d.txt");
  ASSERT_EQ(diagram.Bars().size(), 2u);
  EXPECT_EQ(diagram.Bars()[0]->Caption, T1251("Тема"));
  diagram.SetKey("load", dir.Name() + "none.txt");
  EXPECT_TRUE(diagram.Bars().empty());
  EXPECT_EQ(diagram.height(), 0);
  ASSERT_EQ(messages.texts.size(), 1u);
}

}  // namespace
}  // namespace vedar
