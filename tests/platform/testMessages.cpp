#include <gtest/gtest.h>

#include "testSupport.h"
#include "uMessages.h"

using namespace vedar;

TEST(Messages, ScopedHandlersNestAndRestore) {
  test::MessageRecorder outer;
  {
    test::MessageRecorder inner;
    ShowMessage("one");
    EXPECT_EQ(inner.texts, std::vector<std::string>{"one"});
  }
  ShowMessage(Message{MessageKind::Error, "caption", "two"});
  EXPECT_EQ(outer.texts, std::vector<std::string>{"two"});
}
