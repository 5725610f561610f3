#pragma once
// The one channel through which every message reaches a person, and every yes/no question put
// to one. The GUI shows a modal box; tests and command-line tools install a handler that records
// or prints instead (and answers questions).
#include <QColor>
#include <QFont>
#include <functional>
#include <optional>
#include <string>

namespace vedar {

enum class MessageKind { Info, Warning, Error, Question };

struct Message {
  MessageKind kind = MessageKind::Info;
  std::string caption;  // 1251; empty: the application's title
  std::string text;     // 1251
  // For the program's skinned message window (the printer and table messages) rather than a
  // plain box; the font and its colour are for the plain box that stands in when the course has
  // no message window.
  bool window = false;
  std::optional<QFont> font = std::nullopt;
  std::optional<QColor> fontColor = std::nullopt;
};

using MessageHandler = std::function<void(const Message&)>;
// Answers a question (kind Question): true for "Да".
using QuestionHandler = std::function<bool(const Message&)>;

void ShowMessage(const std::string& text);
void ShowMessage(const Message& message);

// Asks a yes/no question ("Да"/"Нет", "Нет" the default) and returns true for "Да". Without a
// question handler: a modal box when a widget application runs; otherwise the question goes to
// the message handler (or standard error) and the answer is "Нет", so that nothing is thrown
// away without a person's word.
bool AskYesNo(const std::string& text);

// Shows a message marked `window` in the skinned message window; false when it cannot (the
// course has none), and the plain box shows it instead. Used by the default handler only: an
// installed handler (tests, the command-line tools) receives such messages like any other.
using MessageWindowPresenter = std::function<bool(const Message&)>;
MessageWindowPresenter SetMessageWindowPresenter(MessageWindowPresenter presenter);

// Puts a question (kind Question) in the skinned message window: true for "Да", false for "Нет"
// or the window closed, nothing when it cannot (the course has no such window, or one without
// the buttons), and the plain box asks instead. Used by AskYesNo without a question handler.
using QuestionWindowPresenter = std::function<std::optional<bool>(const Message&)>;
QuestionWindowPresenter SetQuestionWindowPresenter(QuestionWindowPresenter presenter);

// Returns the handler that was installed before. An empty handler restores the default one
// (a modal box when a widget application runs, standard error otherwise).
MessageHandler SetMessageHandler(MessageHandler handler);

QuestionHandler SetQuestionHandler(QuestionHandler handler);

// Prints every message to standard error as UTF-8, one line per message.
void PrintMessageToStderr(const Message& message);

// Installs a handler for the lifetime of the object, then puts the previous one back.
class ScopedQuestionHandler {
 public:
  explicit ScopedQuestionHandler(QuestionHandler handler);
  ~ScopedQuestionHandler();
  ScopedQuestionHandler(const ScopedQuestionHandler&) = delete;
  ScopedQuestionHandler& operator=(const ScopedQuestionHandler&) = delete;

 private:
  QuestionHandler previous_;
};

class ScopedMessageHandler {
 public:
  explicit ScopedMessageHandler(MessageHandler handler);
  ~ScopedMessageHandler();
  ScopedMessageHandler(const ScopedMessageHandler&) = delete;
  ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

 private:
  MessageHandler previous_;
};

}  // namespace vedar
