#include <gtest/gtest.h>

#include "uHtmlPrint.h"

namespace vedar {
namespace {

// ---------------------------------------------------------------- the break rule

TEST(HtmlPageBreaks, CutsAbovePiecesThatCrossThePageEnd) {
  struct Case {
    const char* what;
    int height, page;
    std::vector<THtmlKeepBox> boxes;
    std::vector<int> breaks;
  };
  const Case cases[] = {
      {"empty", 0, 100, {}, {0, 0}},
      {"short", 50, 100, {{10, 20}}, {0, 50}},
      {"exact pages", 200, 100, {}, {0, 100, 200}},
      {"plain cuts", 250, 100, {}, {0, 100, 200, 250}},
      {"line across the end", 250, 100, {{90, 110}}, {0, 90, 190, 250}},
      {"line ending at the end", 150, 100, {{90, 100}}, {0, 100, 150}},
      {"line starting at the page top", 250, 100, {{100, 150}}, {0, 100, 200, 250}},
      {"moved cut crosses a neighbour", 150, 100, {{80, 95}, {92, 120}}, {0, 80, 150}},
      {"taller than a page", 250, 100, {{50, 160}}, {0, 100, 200, 250}},
      {"row kept whole", 150, 100, {{60, 130, true}, {95, 110}}, {0, 60, 150}},
      {"row too near the top", 150, 100, {{20, 110, true}, {95, 105}}, {0, 95, 150}},
      {"empty pieces", 150, 100, {{90, 90}, {95, 94}}, {0, 100, 150}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HtmlPageBreaks(c.height, c.page, c.boxes), c.breaks) << c.what;
}

}  // namespace
}  // namespace vedar
