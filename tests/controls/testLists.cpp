/*
 * Tests for the list-style controls: TSkListBox loading text and value pairs from a 1251 file,
 * TSkComboBox adding and filling items, its read-only and editable modes, and TSkCheckBox
 * gathering controlled names.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "skCheckBox.h"
#include "skComboBox.h"
#include "skListBox.h"
#include "testSupport.h"

namespace vedar {
namespace {

TEST(ListBox, LoadSplitsTextAndValue) {
  test::TempDir dir;
  // Each line splits at its first "#;#": the part before is the text, and the rest, later
  // separators included, is the value. A line without a separator has an empty value. The final
  // "\r\n" makes no extra item.
  dir.Write("list.txt", T1251("Первый#;#one#;#more\r\nsecond\r\n#;#v\r\n"));
  TSkListBox box;
  box.AddItem("old", "x");
  box.Load(dir.Name() + "list.txt");
  // A count of 3 shows that Load replaced the "old" item.
  ASSERT_EQ(box.count(), 3);
  EXPECT_EQ(FromQString(box.item(0)->text()), T1251("Первый"));
  EXPECT_EQ(box.ValueAt(0), "one#;#more");
  EXPECT_EQ(box.item(1)->text(), "second");
  EXPECT_EQ(box.ValueAt(1), "");
  EXPECT_EQ(box.item(2)->text(), "");
  EXPECT_EQ(box.ValueAt(2), "v");
  // An index past the end gives an empty value.
  EXPECT_EQ(box.ValueAt(3), "");

  // With no current row the value is empty.
  EXPECT_EQ(box.CurrentActionValue(), "");
  box.setCurrentRow(2);
  EXPECT_EQ(box.CurrentActionValue(), "v");
}

TEST(ListBox, EmptyOrMissingFileLeavesTheItems) {
  test::TempDir dir;
  dir.Write("empty.txt", "");
  TSkListBox box;
  box.AddItem("kept", "k");
  box.Load(dir.Name() + "empty.txt");
  test::MessageRecorder messages;
  box.Load(dir.Name() + "missing.txt");
  // A missing file reports one message and leaves the existing items untouched.
  EXPECT_EQ(messages.texts.size(), 1u);
  ASSERT_EQ(box.count(), 1);
  EXPECT_EQ(box.ValueAt(0), "k");
}

TEST(ComboBox, AddItemAndFillFromLines) {
  TSkComboBox box;
  // An empty text adds no item. The returns then go 1 and 2 as real items are added.
  EXPECT_EQ(box.AddItem("", "v"), 0);
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(box.AddItem("a", "1"), 1);
  EXPECT_EQ(box.AddItem("b", ""), 2);

  // Filling replaces the earlier items. Each line splits at its first ';', and a line with empty
  // text (";lost") is dropped.
  box.FillFromLines({"x;1", "y", ";lost", "z;2;3"});
  ASSERT_EQ(box.count(), 3);
  const char* texts[] = {"x", "y", "z"};
  const char* values[] = {"1", "", "2;3"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(box.itemText(i), texts[i]);
    EXPECT_EQ(box.ValueAt(i), values[i]);
  }
  box.setCurrentIndex(2);
  EXPECT_EQ(box.SelectedValue(), "2;3");
  box.setCurrentIndex(-1);
  EXPECT_EQ(box.SelectedValue(), "");
}

TEST(ComboBox, ReadOnlyDiscardsTypingAndEditableAddsNoItems) {
  TSkComboBox box;
  box.FillFromLines({"alpha;1", "beta;2"});
  box.SetReadOnly(true);
  ASSERT_FALSE(box.isEditable());
  box.setCurrentIndex(0);
  // Read-only makes the box non-editable, and typing "b" leaves the current index at 0.
  QTest::keyClicks(&box, "b");
  EXPECT_EQ(box.currentIndex(), 0);

  box.SetReadOnly(false);
  ASSERT_TRUE(box.isEditable());
  QTest::keyClicks(box.lineEdit(), "gamma");
  // In editable mode, Return after typing adds no item.
  QTest::keyClick(box.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(box.count(), 2);
}

TEST(CheckBox, ControlledNamesAccumulateLowerCased) {
  TSkCheckBox box;
  // Names are split at ';', empty parts are skipped and everything is lowercased, 1251 Cyrillic
  // included. Later calls append to the list.
  box.AddControlledNames(T1251("Alpha;;БЕТА;"));
  box.AddControlledNames("gamma");
  EXPECT_EQ(box.ControlNames, (TStringList{"alpha", T1251("бета"), "gamma"}));
}

}  // namespace
}  // namespace vedar
