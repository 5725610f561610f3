/*
 * Tests that drive TSkEditBox, TSkSpinEdit and TSkLabel through simulated keys and their setters,
 * checking digit filtering, clamping, change callbacks and word-wise caption shortening.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "skEditBox.h"
#include "skLabel.h"
#include "skSpinEdit.h"

namespace vedar {
namespace {

TEST(EditBox, OnlyNumberDiscardsEverythingButDigits) {
  TSkEditBox edit;
  edit.OnlyNumber = true;
  // With OnlyNumber on, the letter, minus and space are dropped as they are typed, leaving "123".
  QTest::keyClicks(&edit, "1a-2 3");
  EXPECT_EQ(edit.text(), "123");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "12");
  EXPECT_EQ(edit.Value(), 12);

  // Turning the filter off keeps the existing text and lets later keys through.
  edit.OnlyNumber = false;
  QTest::keyClicks(&edit, "-x");
  EXPECT_EQ(edit.text(), "12-x");
}

TEST(EditBox, ValueAndMinLink) {
  struct Case {
    bool onlyNumber;
    const char* text;
    int value;
  };
  // Value is 0 for empty text, for text with any non-digit, and whenever OnlyNumber is off, even
  // if the text is all digits.
  const Case cases[] = {{true, "42", 42}, {true, "", 0}, {true, "4x", 0}, {false, "42", 0}};
  for (const Case& c : cases) {
    TSkEditBox edit;
    edit.OnlyNumber = c.onlyNumber;
    edit.setText(c.text);
    EXPECT_EQ(edit.Value(), c.value) << c.text;
  }

  TSkEditBox edit, digits, text;
  digits.OnlyNumber = true;
  // SetMinLink keeps the link only to an OnlyNumber box. Passing a box without OnlyNumber clears
  // the link to nullptr.
  edit.SetMinLink(&digits);
  EXPECT_EQ(edit.MinLink, &digits);
  edit.SetMinLink(&text);
  EXPECT_EQ(edit.MinLink, nullptr);
}

TEST(SpinEdit, OwnLimitsClampSetAndTypedValues) {
  TSkSpinEdit spin;
  spin.setValue(2);
  // Raising the minimum pulls the current value 2 up to 5. Later setValue calls are clamped the
  // same way.
  spin.SetMinimum(5);
  EXPECT_EQ(spin.value(), 5);
  spin.setValue(-3);
  EXPECT_EQ(spin.value(), 5);

  spin.selectAll();
  // Typing 2000000 is clamped to 1000000 before any maximum has been set.
  QTest::keyClicks(&spin, "2000000");
  EXPECT_EQ(spin.value(), 1000000);
  spin.SetMaximum(10);
  EXPECT_EQ(spin.value(), 10);
}

TEST(SpinEdit, OnChangeOncePerChangeAfterItIsSet) {
  TSkSpinEdit spin;
  spin.SetMinimum(0);
  spin.setValue(3);  // no handler yet: nothing to call
  int calls = 0;
  spin.OnChange = [&] { ++calls; };
  spin.setValue(4);
  EXPECT_EQ(calls, 1);
  // Going from 4 to -9, clamped to the minimum 0, still counts as one change.
  spin.setValue(-9);  // clamped: still one change
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(spin.value(), 0);
}

class LabelShorten : public ::testing::Test {
 protected:
  const std::string caption = "alpha beta gamma";
  // Measures text in the label's own font, so a label can be sized to fit a string exactly.
  int Advance(const char* s) { return label.fontMetrics().horizontalAdvance(s); }
  TSkLabel label;
};

TEST_F(LabelShorten, CutsWholeWordsUntilTheDotsFit) {
  struct Case {
    const char* fitsJust;  // the label is exactly this wide
    bool shorten;
    const char* shown;
  };
  // A width that fits "alpha beta..." keeps two words. Just short of that ("alpha bet") drops back
  // to one word. A width that fits the whole caption keeps it unchanged. With shortening off, the
  // caption is never cut. When no word fits with the dots, only the dots are shown.
  const Case cases[] = {
      {"alpha beta...", true, "alpha beta..."},
      {"alpha bet", true, "alpha..."},
      {"alpha beta gamma", true, "alpha beta gamma"},
      {"alpha", false, "alpha beta gamma"},
      {"...", true, "..."},  // not even one word: only the dots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fitsJust);
    label.resize(Advance(c.fitsJust), 20);
    label.SetShorten(c.shorten);
    label.SetCaption(caption);
    EXPECT_EQ(label.text(), c.shown);
  }
}

TEST_F(LabelShorten, KeepsTheShownCaptionWhenNothingFitsAndFollowsResize) {
  // ".." is too narrow even for "...", and in that case the full caption stays as it is.
  label.resize(Advance(".."), 20);
  label.SetCaption(caption);
  label.SetShorten(true);
  EXPECT_EQ(label.text(), caption.c_str());

  // Once the label is shown, a resize shortens the caption again.
  label.show();
  label.resize(Advance("alpha beta..."), 20);
  EXPECT_EQ(label.text(), "alpha beta...");
}

}  // namespace
}  // namespace vedar
