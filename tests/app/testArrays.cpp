/*
 * Checks the integer record list TArrayInt and the string list TArrayStr only through their public
 * calls. AddList reads a separated text into new records, and each Fill call overwrites one field
 * of existing records starting at a given index. RandomOrder refills the list with a shuffled
 * range under a pinned seed. Text joins the stored pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "uArrayInt.h"
#include "uArrayStr.h"
#include "uErrors.h"
#include "uRandom.h"

using namespace vedar;

TEST(ArrayInt, AddListGivesRecordsWithDefaults) {
  TArrayInt list;
  // AddList returns how many records it added. Each new record starts with NeedTitle true, From 1
  // and To 0.
  EXPECT_EQ(list.AddList("  3;5 ", ";"), 2);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Value(0), 3);
  EXPECT_EQ(list.Value(1), 5);
  EXPECT_TRUE(list.NeedTitle(1));
  EXPECT_EQ(list.From(1), 1);
  EXPECT_EQ(list.To(1), 0);
  EXPECT_EQ(list.Sum(), 8);
  EXPECT_EQ(list.IndexOfValue(5), 1);
  EXPECT_EQ(list.IndexOfValue(7), -1);
  EXPECT_THROW(list.AddList("1;x", ";"), EConvertError);
  // Count is read after the failed call. The later indices then hold whether or not the "1" before
  // the bad item was kept.
  const int before = list.Count();
  EXPECT_EQ(list.AddList("2; 3 ;\t4", ";"), 3);  // blanks around items are layout
  EXPECT_EQ(list.Value(before + 1), 3);
  EXPECT_EQ(list.Value(before + 2), 4);
}

// The expected returns equal the index of the last record a call reaches, and 0 when it reaches
// none. For example, FillTo from index 1 over three records reaches record 2.
TEST(ArrayInt, FillsStopAtTheShorterOfItemsAndRecords) {
  TArrayInt list;
  list.AddList("1;1;1", ";");
  EXPECT_EQ(list.FillFrom("4;5", ";", 0), 1);
  EXPECT_EQ(list.From(0), 4);
  EXPECT_EQ(list.From(1), 5);
  EXPECT_EQ(list.From(2), 1);  // no item: keeps its value
  EXPECT_EQ(list.FillTo("7;8;9;10", ";", 1), 2);  // more items than records: the rest is ignored
  EXPECT_EQ(list.To(0), 0);
  EXPECT_EQ(list.To(2), 8);
  // Only the item "1" reads as true here; "0" and "2" both leave NeedTitle false.
  EXPECT_EQ(list.FillNeedTitle("1;0;2", ";", 0), 2);
  EXPECT_TRUE(list.NeedTitle(0));
  EXPECT_FALSE(list.NeedTitle(1));
  EXPECT_FALSE(list.NeedTitle(2));
  EXPECT_EQ(list.FillType("", ";", 0), 0);
  EXPECT_EQ(list.FillType("5", ";", 3), 0);  // first index past the last record
  EXPECT_EQ(list.FillFileName(" a.xml;b.xml ", ";", 0), 1);
  EXPECT_EQ(list.FileName(1), "b.xml");
  EXPECT_EQ(list.FillFileName("a.xml ; b.xml", ";", 0), 1);
  EXPECT_EQ(list.FileName(0), "a.xml");
  EXPECT_EQ(list.FillFrom(" 2 ; 3", ";", 0), 1);
  EXPECT_EQ(list.From(0), 2);
  // A file name longer than 255 characters is cut to its first 255.
  list.SetFileName(2, std::string(300, 'x'));
  EXPECT_EQ(list.FileName(2), std::string(255, 'x'));
  list.SetFrom(9, 1);  // out of range: nothing
}

TEST(ArrayInt, RandomOrderIsAPermutation) {
  // The pinned seed makes the draw repeatable, so the check that the order is not sorted gives the
  // same result on every run.
  PinRandomSeed(42);
  TArrayInt list;
  list.RandomOrder(1);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Value(0), 0);
  // A count of 0 leaves the list as it was, with its single record.
  list.RandomOrder(0);
  EXPECT_EQ(list.Count(), 1);
  list.RandomOrder(50);
  std::vector<int> seen;
  for (int i = 0; i < list.Count(); ++i) seen.push_back(list.Value(i));
  std::vector<int> sorted = seen;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
  EXPECT_NE(seen, sorted);  // 50! orders: the sorted one is no real draw
}

// Add returns the count after adding. An empty list gives an empty text, and every piece, the last
// included, is followed by CRLF.
TEST(ArrayStr, TextEndsEveryPieceWithALineBreak) {
  TArrayStr pieces;
  EXPECT_EQ(pieces.Text(), "");
  pieces.Add("a");
  EXPECT_EQ(pieces.Add("b"), 2);
  EXPECT_EQ(pieces.Text(), "a\r\nb\r\n");
  EXPECT_EQ(pieces.Get(1), "b");
}
