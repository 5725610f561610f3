/*
 * Widget tests for the skinned controls. They check the focus ring drawn over style sheets,
 * TSkSpeedButton toggling, group latching and glyph transparency, TSkPopMenu index bounds, caption
 * shortening, checked-index tracking and shortcuts, and that TSkGif keeps its movie when the same
 * name is loaded again. Each test builds its own widgets, and the glyph and GIF tests write files
 * into a TempDir and load them by path.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMovie>
#include <QSignalSpy>

#include "skButton.h"
#include "skGif.h"
#include "skListBox.h"
#include "skPopMenu.h"
#include "skSpeedButton.h"
#include "skTreeViewEx.h"
#include "testSupport.h"

namespace vedar {
namespace {

TEST(FocusRing, SkinnedControlsShowWhereTheKeyboardIs) {
  // Skins paint controls with style sheets that show no focus; the ring shows on dark and light.
  for (const char* sheet : {"background: #2B5797; border: none; color: white;", "background: white; border: none;"}) {
    // A fresh window is built for each sheet; the controls are its children and go with it.
    QWidget window;
    window.resize(560, 80);
    auto* button = new TSkButton(&window);
    auto* speed = new TSkSpeedButton(&window);
    // Without a focus policy that accepts focus, setFocus would not give the speed button focus.
    speed->setFocusPolicy(Qt::StrongFocus);
    auto* list = new TSkListBox(&window);
    auto* tree = new TSkTreeEx(&window);
    // Each control is paired with the widget to grab: for the list and the tree the ring is looked
    // for in the viewport, not the outer frame.
    const std::pair<QWidget*, QWidget*> controls[] = {
        {button, button}, {speed, speed}, {list, list->viewport()}, {tree, tree->viewport()}};
    // Each control is 120 wide with a 10-pixel gap, so the four end at 10 + 4 × 130 − 10 = 520,
    // inside the 560-pixel window.
    int left = 10;
    for (const auto& [control, surface] : controls) {
      control->setStyleSheet(sheet);
      control->setGeometry(left, 10, 120, 50);
      left += 130;
    }
    window.show();
    // Focus only takes hold in the active window, which the ASSERT on hasFocus then confirms.
    QApplication::setActiveWindow(&window);
    for (const auto& [control, surface] : controls) {
      // The ring is detected by the exact colour 0x1A1A1A at pixel (2, 20) near the left edge; the
      // check with focus cleared shows the colour comes from the ring, not the sheet. The
      // init-capture copies surface because a structured binding cannot be captured directly
      // before C++20.
      auto ringAt = [surface = surface] { return surface->grab().toImage().pixelColor(2, 20) == QColor(0x1A, 0x1A, 0x1A); };
      control->clearFocus();
      EXPECT_FALSE(ringAt()) << sheet << control->metaObject()->className();
      control->setFocus();
      ASSERT_TRUE(control->hasFocus());
      EXPECT_TRUE(ringAt()) << sheet << control->metaObject()->className();
    }
  }
}

TEST(SpeedButton, ToggleDownFlipsTheRememberedStateAndTheHint) {
  TSkSpeedButton b;
  b.HintDown = "down";
  b.HintUp = "up";
  // ToggleDown flips both Down and RememberedDown and sets the tooltip from HintDown or HintUp.
  b.ToggleDown();
  EXPECT_TRUE(b.Down());
  EXPECT_TRUE(b.RememberedDown);
  EXPECT_EQ(b.toolTip(), "down");
  b.ToggleDown();
  EXPECT_FALSE(b.Down());
  EXPECT_FALSE(b.RememberedDown);
  EXPECT_EQ(b.toolTip(), "up");

  b.HintDown.clear();
  b.ToggleDown();
  EXPECT_EQ(b.toolTip(), "up");  // no down hint: unchanged
}

TEST(SpeedButton, GroupKeepsOneDownWithoutTouchingRememberedDown) {
  QWidget parent;
  TSkSpeedButton a(&parent), b(&parent), other(&parent), plain(&parent);
  a.SetGroup(1);
  b.SetGroup(1);
  other.SetGroup(2);
  // a and other start down in groups 1 and 2.
  a.SetDown(true);
  other.SetDown(true);

  // Clicking b latches it and releases a, yet a keeps RememberedDown true and b's stays false.
  b.click();
  EXPECT_TRUE(b.Down());
  EXPECT_FALSE(a.Down());
  EXPECT_TRUE(a.RememberedDown);
  EXPECT_FALSE(b.RememberedDown);
  EXPECT_TRUE(other.Down());  // another group

  b.click();
  EXPECT_TRUE(b.Down());  // the down one of a group stays down

  // SetDown releases the rest of the group just as a click does.
  a.SetDown(true);
  EXPECT_FALSE(b.Down());

  // plain never had SetGroup called, so it is in group 0.
  plain.click();
  EXPECT_FALSE(plain.Down());  // group 0 never latches
}

TEST(SpeedButton, GlyphBottomLeftColourBecomesTransparent) {
  QImage bmp(2, 2, QImage::Format_RGB32);
  bmp.fill(Qt::red);
  // Every pixel of the bottom-left colour turns transparent, including (1, 0); other pixels keep
  // their colour.
  bmp.setPixel(0, 1, qRgb(0, 255, 0));  // bottom left: the key colour
  bmp.setPixel(1, 0, qRgb(0, 255, 0));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(bmp.save(&buffer, "BMP"));
  test::TempDir dir;
  dir.Write("glyph.bmp", buffer.data().toStdString());

  TSkSpeedButton b;
  b.SetGlyphFile(dir.Name() + "glyph.bmp");
  const QImage shown = b.icon().pixmap(QSize(2, 2)).toImage();
  ASSERT_EQ(shown.size(), QSize(2, 2));
  EXPECT_EQ(qAlpha(shown.pixel(0, 1)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 0);
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(PopMenu, EmptyMenuAndBounds) {
  TSkPopMenu m;
  // An empty menu gives -1 from the Remove calls and null from FindByAction.
  EXPECT_EQ(m.RemoveByAction("open"), -1);
  EXPECT_EQ(m.RemoveByFavoriteKey("k"), -1);
  EXPECT_EQ(m.FindByAction("open"), nullptr);
  TSkItem* first = m.InsertAt(5, "first", "", "a1");  // empty: appended
  // RemoveAt with an index past the end or below zero leaves the menu unchanged.
  m.RemoveAt(1);
  m.RemoveAt(-1);
  ASSERT_EQ(m.Count(), 1);
  EXPECT_EQ(m.ItemAt(0), first);
  EXPECT_EQ(m.ItemAt(-1), nullptr);
  EXPECT_EQ(m.ItemAt(1), nullptr);
}

TEST(PopMenu, CaptionShortenedToCaptionLength) {
  TSkPopMenu m;
  EXPECT_EQ(m.Append("alpha beta gamma", "a")->text(), "alpha beta gamma");
  m.CaptionLength = 12;
  // With CaptionLength 12 the result is "alpha beta" plus "...", not the 12-character prefix
  // "alpha beta g".
  EXPECT_EQ(m.Append("alpha beta gamma", "b")->text(), "alpha beta...");
  EXPECT_EQ(m.Append("short", "c")->text(), "short");
}

TEST(PopMenu, FindInsertRemoveAndCheck) {
  TSkPopMenu m;
  m.Append("one", "Open A");
  m.Append("two", "open b");
  // Index 1 is "open b"; inserting at 1 moves it to 2 and CheckedIndex moves with it, and removing
  // index 1 brings it back to 1.
  m.SetChecked(1);
  m.InsertAt(1, "between", "", "mid")->FavoriteKey = "Fav";
  ASSERT_EQ(m.Count(), 3);
  EXPECT_EQ(m.ItemAt(1)->Action, "mid");
  EXPECT_EQ(m.actions().at(1), m.ItemAt(1));  // the shown order follows
  EXPECT_EQ(m.FindByAction("OPEN B"), m.ItemAt(2));
  // The checked index follows its item.
  EXPECT_EQ(m.CheckedIndex, 2);
  EXPECT_TRUE(m.ItemAt(2)->isChecked());
  // Favourite keys and actions are matched without regard to case, and the removed index is
  // returned.
  EXPECT_EQ(m.RemoveByFavoriteKey("fav"), 1);
  EXPECT_EQ(m.CheckedIndex, 1);
  EXPECT_EQ(m.RemoveByAction("open a"), 0);
  EXPECT_EQ(m.ItemAt(0)->Action, "open b");

  // An index past the end clears the check: CheckedIndex becomes -1 and no item stays checked.
  m.SetChecked(7);
  EXPECT_EQ(m.CheckedIndex, -1);
  EXPECT_FALSE(m.ItemAt(0)->isChecked());
}

TEST(PopMenu, ShortcutShownButNotLive) {
  TSkPopMenu m;
  TSkItem* item = m.Append("find", "find", "Ctrl+F");
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  // The shortcut is shown, but its WidgetShortcut context keeps it from firing while the menu is
  // closed.
  EXPECT_EQ(item->shortcutContext(), Qt::WidgetShortcut);

  QSignalSpy clicked(&m, &TSkPopMenu::ItemClicked);
  // Triggering the item emits ItemClicked once, carrying that item.
  item->trigger();
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).value<TSkItem*>(), item);
}

TEST(Gif, PlaysFromItsOwnBufferAndSkipsTheSameName) {
  // The smallest GIF: one transparent pixel.
  const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                        "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                        "\x00\x02\x02" "D\x01\x00;", 43);
  test::TempDir dir;
  dir.Write("a.gif", gif);
  TSkGif pic;
  pic.Load(dir.Name() + "a.gif");
  QMovie* movie = pic.Movie();
  ASSERT_NE(movie, nullptr);
  EXPECT_TRUE(movie->isValid());
  EXPECT_EQ(movie->currentImage().size(), QSize(1, 1));
  // Loading the same path again keeps the same QMovie, so the file is not reloaded.
  pic.Load(dir.Name() + "a.gif");
  EXPECT_EQ(pic.Movie(), movie);
}

}  // namespace
}  // namespace vedar
