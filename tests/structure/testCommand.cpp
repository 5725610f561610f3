/*
 * Checks how TSkCommand splits an action string: pieces between "//" become commands, each with a
 * lowercased name before its first "*", arguments from the rest with empty ones dropped, and the
 * raw text after its separator kept as Rest.
 */
#include <gtest/gtest.h>

#include "skCommand.h"

using namespace vedar;

// Three pieces give three commands, and each command's Rest starts right after its own "//".
TEST(Command, ParsesNamesArgumentsAndRest) {
  const TSkCommand c("click_but*b1//MyCmd*X**y z//html_go_top*html");
  ASSERT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Command(0).Name, "click_but");
  EXPECT_EQ(c.Command(0).Args, TStringList{"b1"});
  EXPECT_EQ(c.Command(0).Rest, "MyCmd*X**y z//html_go_top*html");
  EXPECT_EQ(c.Command(1).Name, "mycmd");
  // ArgText keeps the doubled star as written, while Args drops the empty piece between the two
  // stars.
  EXPECT_EQ(c.Command(1).ArgText, "X**y z");
  EXPECT_EQ(c.Command(1).Args, (TStringList{"X", "y z"}));
  // Rebuild joins the name and Args with single stars, so "X**y z" comes back as "X*y z".
  EXPECT_EQ(c.Rebuild(1), "mycmd*X*y z");
  EXPECT_EQ(c.Command(1).Rest, "html_go_top*html");
  EXPECT_EQ(c.Command(2).Rest, "");
}

// A piece whose name is empty is skipped, whether it is blank or starts with a star.
TEST(Command, EmptyPiecesAreNoCommands) {
  struct Case { const char* action; TStringList names; } cases[] = {
      {"", {}},
      {"//html_copy*html", {"html_copy"}},
      {"*arg//nil", {"nil"}},
      {"a////b//", {"a", "b"}},
      {"HTML_COPY*Html", {"html_copy"}},
  };
  for (const Case& c : cases) {
    const TSkCommand cmd(c.action);
    TStringList names;
    for (int i = 0; i < cmd.Count(); ++i) names.push_back(cmd.Command(i).Name);
    EXPECT_EQ(names, c.names) << c.action;
  }
  // Only the name is lowercased; arguments keep their letters.
  const TSkCommand kept("HTML_COPY*Html");
  EXPECT_EQ(kept.Command(0).Args, TStringList{"Html"});
  EXPECT_EQ(kept.Rebuild(0), "html_copy*Html");
  EXPECT_EQ(TSkCommand("nil").Rebuild(0), "nil");
}
