#include <gtest/gtest.h>

#include "skHotKey.h"

using namespace vedar;

TEST(HotKey, ShortcutTexts) {
  EXPECT_EQ(TextToShortCut("F5"), Qt::Key_F5);
  EXPECT_EQ(TextToShortCut("Ctrl+Alt+S"), (Qt::CTRL | Qt::ALT | Qt::Key_S).toCombined());
  EXPECT_EQ(TextToShortCut("ctrl+c"), (Qt::CTRL | Qt::Key_C).toCombined());
  EXPECT_EQ(TextToShortCut("Esc"), Qt::Key_Escape);
  EXPECT_EQ(TextToShortCut("PgDn"), Qt::Key_PageDown);
  // Unknown or empty text gives 0, which stands for no shortcut.
  EXPECT_EQ(TextToShortCut("not a key"), 0);
  EXPECT_EQ(TextToShortCut(""), 0);
  // The keypad modifier is dropped, so a keypad S matches the plain text form.
  EXPECT_EQ(ShortCutOf(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier),
            TextToShortCut("Ctrl+Alt+S"));
}

TEST(HotKey, PagesAndOrderDecideWhichEntryRuns) {
  TSkHotKey keys;
  // Each entry is the shortcut text, then "*" and its action, then the page it belongs to.
  keys.Add("F5*html_load*html*a.htm//label*l1*x", 1);
  keys.Add("F5*second", -1);
  keys.Add("F6", 0);
  EXPECT_EQ(keys.Action(0), "html_load*html*a.htm//label*l1*x");
  EXPECT_EQ(keys.Action(2), "");
  // On page 0 the page-1 entry is passed over and the page -1 entry is found. On page 1 the
  // earlier page-1 entry wins, though the later entry also holds F5.
  EXPECT_EQ(keys.Find(Qt::Key_F5, 0), 1);
  EXPECT_EQ(keys.Find(Qt::Key_F5, 1), 0);
  EXPECT_EQ(keys.Find(Qt::Key_F7, 1), -1);
  // An index past the entries gives 0 or an empty text rather than failing.
  EXPECT_EQ(keys.Page(9), 0);
  EXPECT_EQ(keys.ShortCut(9), 0);
  EXPECT_EQ(keys.Action(9), "");
  TSkHotKey bad;
  bad.Add("Hyper+Q*x", -1);
  EXPECT_EQ(bad.ShortCut(0), 0);
  EXPECT_EQ(bad.Find(0, 0), -1);  // an unrecognised shortcut never matches
}
