/*
 * Checks that handlers from test::MessageRecorder and ScopedMessageHandler nest, each replacing
 * the one before until it is destroyed, and where AskYesNo sends its question.
 */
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
  // Once inner is gone, messages reach outer again, and only the message text is recorded.
  ShowMessage(Message{MessageKind::Error, "caption", "two"});
  EXPECT_EQ(outer.texts, std::vector<std::string>{"two"});
}

TEST(Messages, AQuestionGoesToItsHandlerOrIsAnsweredNo) {
  {
    test::MessageRecorder recorder;
    recorder.answer = true;
    EXPECT_TRUE(AskYesNo("stop?"));
    EXPECT_EQ(recorder.questions, std::vector<std::string>{"stop?"});
    EXPECT_TRUE(recorder.texts.empty());
  }
  // Where only messages are taken (the command-line tools), the question is shown as one and
  // answered "no".
  std::vector<Message> shown;
  ScopedMessageHandler printer([&](const Message& m) { shown.push_back(m); });
  EXPECT_FALSE(AskYesNo("stop?"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, MessageKind::Question);
}
