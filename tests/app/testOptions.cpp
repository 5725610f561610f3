/*
 * Checks how `name=value` option lines are read into `TKeepData`, and how `LoadOptions` turns them
 * into a `TOptions` plus a per-test `TArrayInt` list. It also checks that each bad number raises
 * `EConvertError` naming its option, and how `FormatOne` and `FormatTwo` fill `%s` slots.
 */
#include <gtest/gtest.h>

#include "uErrors.h"
#include "uOptions.h"
#include "uUtils.h"

using namespace vedar;

namespace {

TKeepData Options(std::initializer_list<std::string> lines) { return TKeepData(TStringList(lines)); }

}  // namespace

TEST(Options, KeysIgnoreCaseAndValuesKeepTheirBlanks) {
  // "Timer=5" and "timer= 7" share one key because names ignore case. "x=a=b" splits only at the
  // first '='.
  const TKeepData d = Options({"Timer=5", "timer= 7", "x=a=b", "plain"});
  EXPECT_EQ(d.Value("timer"), "5");  // the first line of the name wins
  EXPECT_EQ(d.IntValue("TIMER"), 5);
  EXPECT_EQ(Options({"timer= 5"}).Value("timer"), " 5");
  EXPECT_EQ(d.Value("x"), "a=b");
  EXPECT_EQ(d.Value("missing"), "");
  EXPECT_THROW(d.IntValue("missing"), EConvertError);
}

TEST(Options, TestListComesFromTheCounts) {
  TArrayInt list;
  const TOptions o = LoadOptions(
      Options({"timer=90", "count_test=3;2", "file_test=tests\\a1A.xml;tests\\b1B.xml;tests\\extra.xml",
               "need_title=0", "from_test=2", "to_test=3;9", "type_test=5",
               "cAnsverTemplate=<img src=\"%s\"> %s", "true_ansv=pic\\t.gif", "dir_test=tests\\"}),
      list);
  EXPECT_EQ(o.timerMinutes, 90);
  // count_test gives two counts, so the third file name gets no entry.
  ASSERT_EQ(list.Count(), 2);  // the third name has no count
  EXPECT_EQ(list.FileName(1), "tests\\b1B.xml");
  EXPECT_FALSE(list.NeedTitle(0));
  EXPECT_TRUE(list.NeedTitle(1));
  EXPECT_EQ(list.From(0), 2);
  // from_test has one value, so the second test falls back to 1. In the same way type_test leaves
  // the second type at 0.
  EXPECT_EQ(list.From(1), 1);
  EXPECT_EQ(list.To(1), 9);
  EXPECT_EQ(list.Type(0), 5);
  EXPECT_EQ(list.Type(1), 0);
  // Only a leading '<' is dropped. The next load shows "x<y" kept whole.
  EXPECT_EQ(o.cAnsverTemplate, "img src=\"%s\"> %s");
  EXPECT_EQ(o.trueAnsv, ProgramDir() + "pic\\t.gif");
  EXPECT_EQ(LoadOptions(Options({"timer=1", "cAnsverTemplate=x<y"}), list).cAnsverTemplate, "x<y");
  // 1000000 is the largest timer that loads. 1000001 fails in the bad-number cases. Reloading with
  // no count_test empties the list.
  EXPECT_EQ(LoadOptions(Options({"timer=1000000"}), list).timerMinutes, 1000000);
  EXPECT_EQ(list.Count(), 0);
}

TEST(Options, BadNumbersNameTheirOption) {
  struct Case { std::initializer_list<std::string> lines; const char* option; } cases[] = {
      {{"count_test=1"}, "timer"},
      {{"timer=0", "count_test=1"}, "timer"},
      {{"timer=x"}, "timer"},
      {{"timer=35791395", "count_test=1"}, "timer"},  // its seconds do not fit 32 bits
      {{"timer=1000001", "count_test=1"}, "timer"},
      {{"timer=5", "count_test=1;a"}, "count_test"},
      {{"timer=5", "count_test=1", "from_test=z"}, "from_test"},
  };
  for (const Case& c : cases) {
    TArrayInt list;
    try {
      LoadOptions(Options(c.lines), list);
      // Reaching this line means no `EConvertError` was thrown for the case.
      ADD_FAILURE() << c.option;
    } catch (const EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(c.option), std::string::npos) << e.what();
    }
  }
}

TEST(Options, FormatTextsTakeTheirArgumentsInOrder) {
  EXPECT_EQ(FormatOne("<a href=\"$read*%s\">text</a>", "t\\1.htm"), "<a href=\"$read*t\\1.htm\">text</a>");
  EXPECT_EQ(FormatTwo("img src=\"%s\"> %s", "ok.gif", "5"), "img src=\"ok.gif\"> 5");
  // "%%" gives a single '%'. The text has only one "%s", so "y" does not appear.
  EXPECT_EQ(FormatTwo("100%% %s", "x", "y"), "100% x");
}
